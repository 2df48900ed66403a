# Imported targets for the Debian packages the build uses.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# Debian ships MuPDF as static libraries only; its pkg-config file lists the
# third-party libraries, and harfbuzz and freetype come last for the static link.
pkg_check_modules(MUPDF_STATIC REQUIRED IMPORTED_TARGET GLOBAL mupdf)
execute_process(COMMAND ${PKG_CONFIG_EXECUTABLE} --static --libs mupdf
                OUTPUT_VARIABLE _mupdf_static_libs OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(_mupdf_static_libs UNIX_COMMAND "${_mupdf_static_libs}")
add_library(mupdf_static INTERFACE)
target_include_directories(mupdf_static INTERFACE ${MUPDF_STATIC_INCLUDE_DIRS})
target_link_directories(mupdf_static INTERFACE /usr/lib)
target_link_libraries(mupdf_static INTERFACE ${_mupdf_static_libs} harfbuzz freetype Threads::Threads)

pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET GLOBAL freetype2)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET GLOBAL fontconfig)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET GLOBAL minizip)
# The Deflate format's constants for minizip's entries; the tests inflate with it.
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET GLOBAL zlib)
# ISA-L's Deflate compressor and CRC-32, for every file entry of the ZIP
# writer. Debian's package has no pkg-config file.
find_path(ISAL_INCLUDE_DIR isa-l/igzip_lib.h REQUIRED)
find_library(ISAL_LIBRARY isal REQUIRED)
add_library(isal::isal UNKNOWN IMPORTED GLOBAL)
set_target_properties(isal::isal PROPERTIES IMPORTED_LOCATION ${ISAL_LIBRARY}
                                            INTERFACE_INCLUDE_DIRECTORIES ${ISAL_INCLUDE_DIR})
pkg_check_modules(LIBJPEG REQUIRED IMPORTED_TARGET GLOBAL libjpeg)
# The OCR engine and the image library it reads pictures with.
pkg_check_modules(TESSERACT REQUIRED IMPORTED_TARGET GLOBAL tesseract)
pkg_check_modules(LEPTONICA REQUIRED IMPORTED_TARGET GLOBAL lept)
# The OCR engine parallelises through OpenMP; the adapter sets how many
# threads its recognitions may take.
find_package(OpenMP REQUIRED COMPONENTS CXX)
# The update check: HTTPS downloads, the manifest's XML and its signature.
pkg_check_modules(LIBCURL REQUIRED IMPORTED_TARGET GLOBAL libcurl)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET GLOBAL pugixml)
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET GLOBAL libcrypto)
