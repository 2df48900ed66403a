#pragma once
// Every engine context of the process is made here. The engine keeps a few
// process-wide globals (the JPEG 2000 decoder's allocator hook among them)
// that it guards with the locks of the context in use, so all contexts must
// share one set of locks, or two threads decoding at once race.
typedef struct fz_context fz_context;

// A new engine context with a store of 64 MB and the process-wide locks;
// null when it cannot be made. Drop it with fz_drop_context.
fz_context* NewEngineContext();
