#pragma once
// Every engine context of the process is made here. The engine keeps a few
// process-wide globals (the JPEG 2000 decoder's allocator hook among them)
// that it guards with its FreeType lock, so all contexts share that lock,
// or two threads decoding at once race. Its other locks guard what a
// context shares with its clones only, and take nothing here: a context
// made here must never be cloned (fz_clone_context), and, as the engine
// asks of every context, only one thread at a time may use it. Each reader
// makes its own context on the thread that uses it; a context handed to
// another thread goes through a lock or a join, never used by two at once.
//
// The engine's memory is bounded: a hostile document can declare an image
// of gigabytes, or a stream that inflates without end. Every context takes
// its memory through one allocator that refuses a single block larger than
// kLargestEngineBlock and any block that would take the engine's memory,
// all contexts together, past kMostEngineMemory. The engine answers a
// refusal as it answers a failed allocation: it frees what it keeps in its
// store and tries again, else it gives up that part of the page (an image
// is not drawn, a stream ends) and goes on with the rest.
#include <cstddef>

typedef struct fz_context fz_context;

// Larger than the largest page render (kMaxPagePixels of four bytes).
inline constexpr std::size_t kLargestEngineBlock = std::size_t{256} << 20;
inline constexpr std::size_t kMostEngineMemory = std::size_t{768} << 20;

// A new engine context with a store of 64 MB and the locks above;
// null when it cannot be made. Drop it with fz_drop_context.
fz_context* NewEngineContext();

// The largest block the allocator refused to the calling thread since it
// last cleared the record (0 for none), and clearing it. The reader clears
// it before each page: each page is extracted on one thread.
std::size_t LargestRefusedEngineBlock();
void ClearRefusedEngineBlocks();
