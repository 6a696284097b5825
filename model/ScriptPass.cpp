/*
 * Counts nested passes, so that only the outermost one takes a fresh id and its end clears it.
 */
#include "model/ScriptPass.h"

namespace {

int depth = 0;
unsigned lastId = 0;
unsigned openId = 0;

}  // namespace

ScopedScriptPass::ScopedScriptPass() {
    if (depth++ > 0) return;
    if (++lastId == 0) ++lastId;  // 0 says "none"
    openId = lastId;
}

ScopedScriptPass::~ScopedScriptPass() {
    if (--depth == 0) openId = 0;
}

unsigned OpenScriptPass() { return openId; }
