#pragma once
// Decoders of sketch rows written by older versions: the byte-pair coding (rows marked "BPE")
// and the adaptive splay-tree prefix code (rows marked "SQZ"), with the splay-tree compressor
// whose exact inverse the SQZ decoder is. The old coders passed lengths as 16-bit counts and
// expanded into a 64 KB buffer; these take texts of any length, and the decoders stop at the
// output bound their caller gives. Damaged input raises LegacyCodecError; a decoder never
// reads or writes past its bounds and never passes off a partial text.
#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <stdexcept>

class LegacyCodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr qsizetype kLegacyMaxOutput = 65536;  // size of the old output buffer

// Expands a byte-pair text. `length` 0, or more than the text holds, means the whole text.
// A text whose first byte has bit 7 clear is stored as is and comes back unchanged. Output
// past `maxOutput` bytes is refused as damaged.
QByteArray BPEDecompress(QByteArrayView stored, qsizetype length = 0,
                         qsizetype maxOutput = kLegacyMaxOutput);

// The code tree of the splay-tree coder: 513 nodes, root 0, inner nodes 0..255 whose children
// are 2i+1 (left, bit 0) and 2i+2 (right, bit 1), leaves 256..512. The byte v is the leaf
// 256 + v and the end symbol, which closes every text, the leaf 512.
class SplayCodeTree {
public:
    static constexpr int kInnerNodes = 256;
    static constexpr int kNodes = 2 * kInnerNodes + 1;
    static constexpr int kEndSymbol = 256;

    SplayCodeTree() { SplayInit(); }
    // Builds the initial tree; the coder starts every text from it.
    void SplayInit();

    static constexpr int leafOf(int symbol) { return symbol + kInnerNodes; }
    static constexpr bool isLeaf(int node) { return node >= kInnerNodes; }
    static constexpr int symbolOf(int leaf) { return leaf - kInnerNodes; }
    int parent(int node) const { return up_[node]; }
    bool isRightChild(int node) const { return right_[up_[node]] == node; }
    int child(int node, bool rightBit) const { return rightBit ? right_[node] : left_[node]; }
    // Semi-splays the path of a symbol's leaf after it was coded: every pair of nodes on the
    // way up is rotated, so frequent symbols get short codes.
    void splay(int symbol);

private:
    std::array<int16_t, kInnerNodes> left_{};
    std::array<int16_t, kInnerNodes> right_{};
    std::array<int16_t, kNodes> up_{};
};

// Codes every byte and then the end symbol, each as its path from the root (bit 1 for a right
// child), bits packed into bytes lowest bit first, the tree splayed after every symbol.
// `length` 0, or more than the text holds, means the whole text.
QByteArray SplayCompress(QByteArrayView text, qsizetype length = 0);
// The exact inverse of SplayCompress; bits after the end symbol's code are ignored. Output
// past `maxOutput` bytes is refused as damaged.
QByteArray SplayDecompress(QByteArrayView data, qsizetype length = 0,
                           qsizetype maxOutput = kLegacyMaxOutput);
