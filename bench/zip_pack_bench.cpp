// zip_pack_bench: what packing an Office package's parts costs, by the two
// routes a writer can take. Given unpacked packages (folders holding what a
// conversion's package held, e.g. a DOCX unzipped), it holds each one's
// parts in memory, as the writer makes them, and times:
//   - folder: each part written to a file of a package folder (through
//     platform::FileWriter, in 64 KB pieces as the writers hand them over),
//     the folder zipped (platform::ZipFolder), the folder deleted;
//   - archive: each part written into the archive as an entry
//     (platform::ZipEntryWriter in the same pieces), the archive finished
//     with the package folder's sub-folders (platform::ZipPackage), the
//     folder deleted.
// Both make the same folder tree first and write the same archive format at
// the same levels. Processor time of the process (user plus system), the
// least of `--repeat` runs, the routes taking turns; heap set as a
// conversion's (platform::KeepLargeBlocksInHeap) unless --default-heap.
//
//   zip_pack_bench [--repeat N] [--level 0-3] [--default-heap] PACKAGE_FOLDER...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_streams.h"
#include "platform/files.h"
#include "platform/heap_tuning.h"
#include "platform/temp_folder.h"
#include "platform/zip_folder.h"
#include "platform/zip_package.h"
#include "processor_time.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPiece = 64 * 1024;

struct Part {
  std::string name;  // relative, "/"-joined
  std::string bytes;
};

struct Package {
  std::vector<std::string> folders;  // relative, parents first
  std::vector<Part> parts;
};

Package Load(const fs::path& root) {
  Package package;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = fs::relative(it->path(), root).generic_string();
    if (it->is_directory()) {
      package.folders.push_back(name);
    } else if (it->is_regular_file()) {
      Part part{name, {}};
      if (!platform::ReadWholeFile(it->path(), part.bytes)) {
        std::fprintf(stderr, "cannot read %s\n", it->path().c_str());
        std::exit(2);
      }
      package.parts.push_back(std::move(part));
    }
  }
  return package;
}

void MakeFolders(const Package& package, const fs::path& folder) {
  platform::CreateFolder(folder);
  for (const std::string& name : package.folders) platform::CreateFolder(folder / name);
}

template <typename Sink>
bool HandInPieces(std::string_view bytes, Sink sink) {
  for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
    if (!sink(bytes.substr(at, kPiece))) return false;
  }
  return true;
}

bool FolderRoute(const Package& package, const fs::path& work, platform::ZipCompression levels) {
  const fs::path folder = work / "package";
  MakeFolders(package, folder);
  bool ok = true;
  for (const Part& part : package.parts) {
    platform::FileWriter file;
    ok = ok && file.Open(folder / part.name);
    HandInPieces(part.bytes, [&](std::string_view piece) {
      file.Write(piece);
      return true;
    });
    ok = file.Close() && ok;
  }
  ok = ok && platform::ZipFolder(work / "out.zip", folder, levels) == 0;
  platform::DeleteTree(folder);
  return ok;
}

bool ArchiveRoute(const Package& package, const fs::path& work, platform::ZipCompression levels) {
  const fs::path folder = work / "package";
  MakeFolders(package, folder);
  auto archive = platform::ZipPackage::Begin(work / "out.zip", levels);
  bool ok = archive.has_value();
  platform::ZipEntryWriter entry;
  for (const Part& part : package.parts) {
    if (!ok) break;
    ok = entry.Open(archive->zip(), part.name) == 0 &&
         HandInPieces(part.bytes, [&](std::string_view piece) { return entry.Write(piece); }) &&
         entry.Close();
  }
  ok = ok && archive->Finish(folder) == 0;
  platform::DeleteTree(folder);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int repeat = 5;
  platform::ZipCompression levels;
  std::vector<fs::path> packages;
  bool tuneHeap = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--repeat" && i + 1 < argc) {
      repeat = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--default-heap") {
      tuneHeap = false;
    } else if (arg == "--level" && i + 1 < argc) {
      levels.level = std::atoi(argv[++i]);
    } else {
      packages.emplace_back(arg);
    }
  }
  if (packages.empty()) {
    std::fprintf(stderr, "zip_pack_bench [--repeat N] [--level 0-3] [--default-heap] "
                 "PACKAGE_FOLDER...\n");
    return 2;
  }
  if (tuneHeap) platform::KeepLargeBlocksInHeap();
  auto work = platform::TempFolder::Create("sheetmill-zipbench-");
  if (!work) return 2;
  std::printf("%-40s %6s %10s %14s %14s %6s\n", "package", "parts", "MB", "folder ms", "archive ms",
              "ratio");
  for (const fs::path& root : packages) {
    const Package package = Load(root);
    std::size_t bytes = 0;
    for (const Part& part : package.parts) bytes += part.bytes.size();
    double best[2] = {1e9, 1e9};
    std::uintmax_t sizes[2] = {0, 0};
    for (int run = 0; run < repeat; ++run) {
      for (int route = 0; route < 2; ++route) {
        const double start = bench::ProcessorSeconds();
        const bool ok = route == 0 ? FolderRoute(package, work->path(), levels)
                                   : ArchiveRoute(package, work->path(), levels);
        const double spent = bench::ProcessorSeconds() - start;
        if (!ok) {
          std::fprintf(stderr, "%s: route %d failed\n", root.c_str(), route);
          return 1;
        }
        best[route] = std::min(best[route], spent);
        sizes[route] = fs::file_size(work->path() / "out.zip");
        fs::remove(work->path() / "out.zip");
      }
    }
    std::printf("%-40s %6zu %10.1f %7.0f %6ju %7.0f %6ju %6.2f\n", root.c_str(),
                package.parts.size(), static_cast<double>(bytes) / 1e6, best[0] * 1e3, sizes[0],
                best[1] * 1e3, sizes[1], best[1] / best[0]);
  }
  return 0;
}
