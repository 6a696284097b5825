#include "lib/LegacyCodecs.h"

#include <string>

namespace {

constexpr int kBpeStackSize = 512;  // the old expansion stack; a sound table needs far less
constexpr uint8_t kBpeCompressedFlag = 0x80;
constexpr uint8_t kBpeEscape = 0x80;
constexpr int kBpeHeaderSize = 3;  // flags byte, 16-bit count of code bytes

[[noreturn]] void Fail(const char* codec, const std::string& what) {
    throw LegacyCodecError(std::string(codec) + ": " + what);
}

// The part of the input a coder works on.
QByteArrayView Effective(QByteArrayView data, qsizetype length) {
    if (length > 0 && length < data.size()) data = data.first(length);
    return data;
}

void AppendChecked(QByteArray& out, uint8_t byte, qsizetype maxOutput, const char* codec) {
    if (out.size() >= maxOutput)
        Fail(codec, "damaged data: expands past " + std::to_string(maxOutput) + " bytes");
    out += char(byte);
}

class BitWriter {
public:
    void put(bool bit) {
        if (used_ == 0) bytes_ += '\0';
        if (bit) bytes_.back() = char(uint8_t(bytes_.back()) | 1u << used_);
        used_ = (used_ + 1) % 8;
    }
    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
    int used_ = 0;  // bits used in the last byte
};

class BitReader {
public:
    explicit BitReader(QByteArrayView data) : data_(data) {}
    bool atEnd() const { return pos_ >= data_.size() * 8; }
    bool get() {
        bool bit = uint8_t(data_[pos_ / 8]) >> (pos_ % 8) & 1;
        ++pos_;
        return bit;
    }

private:
    QByteArrayView data_;
    qsizetype pos_ = 0;  // in bits
};

void EncodeSymbol(SplayCodeTree& tree, int symbol, BitWriter& out) {
    std::array<bool, SplayCodeTree::kInnerNodes> path{};  // a leaf has at most 256 ancestors
    int depth = 0;
    for (int node = SplayCodeTree::leafOf(symbol); node != 0; node = tree.parent(node))
        path[depth++] = tree.isRightChild(node);
    while (depth > 0) out.put(path[--depth]);  // from the root down
    tree.splay(symbol);
}

int DecodeSymbol(SplayCodeTree& tree, BitReader& in) {
    int node = 0;
    while (!SplayCodeTree::isLeaf(node)) {
        if (in.atEnd()) Fail("SQZ", "damaged data: it ends before the end mark");
        node = tree.child(node, in.get());
    }
    int symbol = SplayCodeTree::symbolOf(node);
    tree.splay(symbol);
    return symbol;
}

}  // namespace

QByteArray BPEDecompress(QByteArrayView stored, qsizetype length, qsizetype maxOutput) {
    const QByteArrayView in = Effective(stored, length);
    if (in.isEmpty()) return QByteArray();
    if (!(uint8_t(in[0]) & kBpeCompressedFlag)) return in.toByteArray();
    if (in.size() < kBpeHeaderSize) Fail("BPE", "damaged data: the header is cut off");
    const qsizetype codeCount = uint8_t(in[1]) | uint8_t(in[2]) << 8;
    if (kBpeHeaderSize + codeCount > in.size())
        Fail("BPE", "damaged data: " + std::to_string(codeCount) + " code bytes announced, "
                        + std::to_string(in.size() - kBpeHeaderSize) + " present");
    const QByteArrayView codes = in.sliced(kBpeHeaderSize, codeCount);
    const QByteArrayView pairs = in.sliced(kBpeHeaderSize + codeCount);

    QByteArray out;
    std::array<uint8_t, kBpeStackSize> stack;
    int top = 0;
    qsizetype next = 0;
    bool escape = false;
    for (;;) {
        uint8_t symbol;
        if (top > 0)
            symbol = stack[--top];
        else if (next < codes.size())
            symbol = uint8_t(codes[next++]);
        else
            break;
        if (symbol < kBpeEscape) {
            AppendChecked(out, escape ? symbol | 0x80 : symbol, maxOutput, "BPE");
            escape = false;
        } else if (symbol == kBpeEscape) {
            // The coder writes one escape before a byte with bit 7 set. A second one before
            // that byte comes only from a damaged pair table, which could then expand to
            // escapes forever without output or growth of the stack.
            if (escape) Fail("BPE", "damaged data: two escapes before one byte");
            escape = true;
        } else {
            // Entry k holds the pair's second symbol first; the first symbol is taken first.
            const qsizetype entry = 2 * qsizetype(symbol - 0x81);
            if (entry + 2 > pairs.size())
                Fail("BPE", "damaged data: pair " + std::to_string(symbol - 0x80)
                                + " is beyond the pair table");
            if (top + 2 > kBpeStackSize)
                Fail("BPE", "damaged data: pairs nest deeper than the expansion stack");
            stack[top++] = uint8_t(pairs[entry]);
            stack[top++] = uint8_t(pairs[entry + 1]);
        }
    }
    return out;
}

void SplayCodeTree::SplayInit() {
    for (int i = 0; i < kInnerNodes; ++i) {
        left_[i] = int16_t(2 * i + 1);
        right_[i] = int16_t(2 * i + 2);
    }
    up_[0] = 0;
    for (int n = 1; n < kNodes; ++n) up_[n] = int16_t((n - 1) / 2);
}

void SplayCodeTree::splay(int symbol) {
    int a = leafOf(symbol);
    while (a != 0) {
        const int c = up_[a];
        if (c == 0) break;  // a is a child of the root: nothing left to pair it with
        const int d = up_[c];
        // Swap a with its parent's sibling b: a moves up one level.
        int b = left_[d];
        if (c == b) {
            b = right_[d];
            right_[d] = int16_t(a);
        } else {
            left_[d] = int16_t(a);
        }
        if (a == left_[c])
            left_[c] = int16_t(b);
        else
            right_[c] = int16_t(b);
        up_[a] = int16_t(d);
        up_[b] = int16_t(c);
        a = d;
    }
}

QByteArray SplayCompress(QByteArrayView text, qsizetype length) {
    const QByteArrayView in = Effective(text, length);
    SplayCodeTree tree;
    BitWriter out;
    for (char c : in) EncodeSymbol(tree, uint8_t(c), out);
    EncodeSymbol(tree, SplayCodeTree::kEndSymbol, out);
    return out.take();
}

QByteArray SplayDecompress(QByteArrayView data, qsizetype length, qsizetype maxOutput) {
    const QByteArrayView in = Effective(data, length);
    SplayCodeTree tree;
    BitReader bits(in);
    QByteArray out;
    for (int symbol = DecodeSymbol(tree, bits); symbol != SplayCodeTree::kEndSymbol;
         symbol = DecodeSymbol(tree, bits))
        AppendChecked(out, uint8_t(symbol), maxOutput, "SQZ");
    return out;
}
