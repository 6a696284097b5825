#include "editor/DrawElements.h"

#include "editor/DrawMessages.h"
#include "editor/DrawSections.h"
#include "model/ScriptPass.h"
#include "platform/base/Abort.h"

namespace {

// Runs event 1 of one element. A silent abort ends the element's drawing quietly; any other
// error ends it with a line in the model's message list.
void DrawElem(const TDrawContext& dc, TModelScriptHost& host, TSect_CollectionItem* sect, int n,
              TElemCollectionItem* elem, int index) {
    TSelectDedarObj selection;
    selection.Sel_Sect = sect;
    selection.Sel_Elem = elem;
    selection.Sel_SectN = n;
    selection.Sel_ElemN = index;
    const int type = elem->IDElem()->ID();
    // A drawing asked for during a recalculation keeps its own messages (below).
    const ScopedScriptErrorSink own(&host, nullptr);
    if (!dc.messages) {
        host.RunEventScript(type, EventDrawSect, selection);
        return;
    }
    TDrawMessages::ElementScope scope(*dc.messages, dc.model, type, n, index);
    try {
        host.RunEventScript(type, EventDrawSect, selection);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        scope.Failed(e);
    }
}

}  // namespace

void DrawModelSects(const TDrawContext& dc) {
    DrawSects(dc);
    DrawElems(dc);
}

void DrawElems(const TDrawContext& dc) {
    if (!dc.model.DrawElem()) return;
    const ScopedScriptPass pass;
    for (int n = 0; n < dc.sects().Count(); ++n) DrawElemsSect(dc, n);
}

void DrawElemsSect(const TDrawContext& dc, int n) {
    TModelScriptHost* host = dc.model.ScriptHost();
    if (!host) return;
    const ScopedScriptPass pass;
    TArrSect_ListCollection& sects = dc.sects();
    // Scripts handle window events as they run: every object is looked up again by its index
    // before it is drawn, and a list that became shorter ends its loop.
    for (int k = 0; n < sects.Count() && k < sects.Sect(n)->Elems()->Count(); ++k) {
        for (int j = 0;; ++j) {
            if (n >= sects.Count() || k >= sects.Sect(n)->Elems()->Count()) return;
            TElemCollectionItement_Collection* children = sects.Sect(n)->Elems()->Elem(k)->ChildEl();
            if (j >= children->Count()) break;
            DrawElem(dc, *host, sects.Sect(n), n, children->Elem(j), j);
        }
        if (n >= sects.Count() || k >= sects.Sect(n)->Elems()->Count()) return;
        DrawElem(dc, *host, sects.Sect(n), n, sects.Sect(n)->Elems()->Elem(k)->M()->El(), k);
    }
}
