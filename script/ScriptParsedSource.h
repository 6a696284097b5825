#pragma once
// One script text parsed once: its tokens and the syntax trees read from it on demand
// (the main block, the bare expression, the declarations of a unit or program, and each
// function body the first time it is called). Parsed texts are kept in a cache keyed by the
// text, so a script run again (every event runs the same stored text) is not parsed again.
#include "script/ScriptSkipper.h"
#include "script/ScriptSyntaxTree.h"
#include "script/ScriptTokenList.h"

#include <QHash>
#include <QString>
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace syntax {

constexpr int kMaxParameters = 33;

// A function header as a unit declares it.
struct FunctionHeader {
    QString name;
    bool isFunction = false;
    int parameterCount = 0;
    QString parameterNames[kMaxParameters];
    uint16_t parameterTypes[kMaxParameters] = {};
    uint16_t resultType = 0;
    int bodyStart = 0;  // source position just after the header's ';'
    int bodyEnd = 0;    // source position after the body's closing 'end'
};

enum class UnitItemKind : uint8_t {
    Function,    // a source function: registered with its header
    External,    // a library function
    Vars, Consts, Uses, Class,
    Section,     // interface (1) or implementation (2)
    Fail,
};

struct UsedUnit {
    QString name;
    int position = 0;  // TokenStart of the name (error 56)
};

struct UnitItem {
    UnitItemKind kind = UnitItemKind::Fail;
    int position = 0;
    FunctionHeader header;
    // External: the library as a literal or as a name read when the unit is read.
    QString library;
    bool libraryIsName = false;
    QString entryName;
    int entryIndex = -1;
    std::vector<Decl> decls;      // Vars, Consts
    std::vector<UsedUnit> uses;   // Uses
    QString className;            // Class
    QString baseClassName;
    int section = 0;              // Section
    FailInfo fail;                // Fail
};

// The declarations of a unit or a program, in the order they are read.
struct UnitTree {
    bool isProgram = false;
    QString name;
    std::vector<UnitItem> items;   // ends with a Fail item when the reading fails
    QStringList usesList;          // every used unit's name, for the registry
    Body* mainBlock = nullptr;     // program: the main block (its locals are handler names)
    Stmt* afterMain = nullptr;     // program: raised after the main block ('.' missing)
    bool complete = false;         // reading reached the end without failing
};

class ParsedSource {
public:
    explicit ParsedSource(const QString& text);
    ~ParsedSource();
    ParsedSource(const ParsedSource&) = delete;
    ParsedSource& operator=(const ParsedSource&) = delete;

    const QString& text() const { return tokens_.source(); }
    const TokenList& tokens() const { return tokens_; }
    const Skipper& skipper() const { return skipper_; }

    // A plain script's main block: the body starting at the first token (begin or var).
    const Body& mainBody();
    // The source as one expression.
    Expr* wholeExpression();
    // The declarations starting at the first token (unit or program); a single declaration
    // when the text starts with procedure or function.
    const UnitTree& unit();
    // A function body starting at a source position, with the header's parameters. With
    // `unbound` names, a form of the body whose uses of those locals are resolved by name
    // while it runs (a script window's components come before its handlers' locals).
    const Body& functionBody(const FunctionHeader& header, const std::vector<QString>& unbound = {});

    // Node arena.
    template <class T, class... A>
    T* make(A&&... args) {
        auto node = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = node.get();
        if constexpr (std::is_base_of_v<Expr, T>) exprs_.push_back(std::move(node));
        else stmts_.push_back(std::move(node));
        return raw;
    }
    Body* makeBody() { return &bodies_.emplace_back(); }

private:
    TokenList tokens_;
    Skipper skipper_;
    std::vector<std::unique_ptr<Expr>> exprs_;
    std::vector<std::unique_ptr<Stmt>> stmts_;
    std::deque<Body> bodies_;
    Body* main_ = nullptr;
    Expr* expression_ = nullptr;
    std::unique_ptr<UnitTree> unit_;
    std::map<int, Body*> functions_;
    std::map<std::pair<int, QString>, Body*> unboundForms_;
};

// The parsed form of a text, from the cache or parsed now. The cache holds a bounded
// number of texts; entries stay alive while a run uses them.
std::shared_ptr<ParsedSource> ParsedSourceFor(const QString& text);
void ClearParsedSourceCache();

}  // namespace syntax
