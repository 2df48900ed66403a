#!/usr/bin/env python3
"""Writes Resource/XlsxRes/xl/printerSettings/printerSettings1.bin.

Every worksheet of a workbook names this part as its printer settings. It
holds one printer device mode record (the 220-byte DEVMODEW layout of the
specification version 0x0401, little-endian, UTF-16 names): no device or
form name, portrait orientation on A4 paper, the two fields it sets marked
in dmFields, everything else zero.

Run it from the repository root after changing it; the output is kept in
the repository.
"""
import struct
import sys

DM_ORIENTATION = 0x00000001
DM_PAPERSIZE = 0x00000002
DMORIENT_PORTRAIT = 1
DMPAPER_A4 = 9
SIZE = 220


def device_mode() -> bytes:
    record = b"".join([
        bytes(64),                                 # dmDeviceName[32], empty
        struct.pack("<HHHH", 0x0401, 0, SIZE, 0),  # dmSpecVersion, dmDriverVersion, dmSize, dmDriverExtra
        struct.pack("<I", DM_ORIENTATION | DM_PAPERSIZE),  # dmFields
        struct.pack("<8h", DMORIENT_PORTRAIT, DMPAPER_A4, 0, 0, 0, 0, 0, 0),
        # orientation, paper size, length, width, scale, copies, default source, print quality
        struct.pack("<5h", 0, 0, 0, 0, 0),         # color, duplex, y resolution, TrueType option, collate
        bytes(64),                                 # dmFormName[32], empty
        struct.pack("<HIII", 0, 0, 0, 0),          # log pixels, bits per pel, pels width, pels height
        struct.pack("<II", 0, 0),                  # display flags, display frequency
        struct.pack("<6I", 0, 0, 0, 0, 0, 0),      # ICM method and intent, media type, dither type, reserved
        struct.pack("<II", 0, 0),                  # panning width and height
    ])
    assert len(record) == SIZE, len(record)
    return record


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else \
        "Resource/XlsxRes/xl/printerSettings/printerSettings1.bin"
    with open(target, "wb") as out:
        out.write(device_mode())
