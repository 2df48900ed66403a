# The real-world documents live outside the repository; tests that need them
# skip when the folder is absent, and the benchmarks made of them ask for it.
# The workspace keeps it beside the checkout; a clone elsewhere on the same
# machine finds it at the workspace's own place.
set(_corpus_default "${PROJECT_SOURCE_DIR}/../shared/corpus")
if(NOT IS_DIRECTORY "${_corpus_default}" AND IS_DIRECTORY "/work/shared/corpus")
  set(_corpus_default "/work/shared/corpus")
endif()
set(SHEETMILL_CORPUS_DIR "${_corpus_default}" CACHE PATH "Folder of real-world test PDFs")
