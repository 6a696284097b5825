#pragma once
// The catalogue list of the element chooser "Выбор элемента": the element types that have
// element action 11, each once, of one node of the type tree, of a node and every node below
// it (through the tree procedure), or of the whole catalogue. The node is the parameter :NODE.
#include <QString>

enum class TTypeScope { Node, Subtree, All };

// The element action that makes a type selectable in the chooser.
inline constexpr int kChooserAction = 11;

QString SelectElemSql(TTypeScope scope);
