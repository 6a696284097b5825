#pragma once
// A pass over the scripts of many elements (a recalculation, a drawing): what the script host
// would ask the catalogue at every run, it may ask once for the whole pass. Passes nest; the
// program has one thread, so an open pass is the program's.
//
//   const ScopedScriptPass pass;            // around the element runs of a recalculation
//   if (unsigned id = OpenScriptPass()) ... // the host: within the pass `id`

class ScopedScriptPass {
public:
    ScopedScriptPass();
    ~ScopedScriptPass();
    ScopedScriptPass(const ScopedScriptPass&) = delete;
    ScopedScriptPass& operator=(const ScopedScriptPass&) = delete;
};

// The id of the outermost pass open, another for each; 0 when none is open.
unsigned OpenScriptPass();
