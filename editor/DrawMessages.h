#pragma once
// The messages of one redraw. No message box opens in the middle of a drawing: the error and
// information boxes asked for meanwhile (the loop limit of a walk, a failed lookup, a script
// that stopped) are kept and shown after the redraw, each text once; the errors of an
// element's drawing script go to the model's message list with the element's place, where
// the editor shows them.
//
//   TDrawMessages messages;
//   { TDrawMessages::Scope keep(messages); ...draw... }   // boxes are kept meanwhile
//   messages.ShowKept();                                   // once the drawing is over
#include <QString>
#include <QStringList>
#include <exception>
#include <memory>
#include <vector>

class DialogService;
class TModelDedar_ListCollection;

class TDrawMessages {
public:
    TDrawMessages();
    ~TDrawMessages();
    TDrawMessages(const TDrawMessages&) = delete;
    TDrawMessages& operator=(const TDrawMessages&) = delete;

    // While one lives, error and information boxes are kept instead of shown; questions still
    // reach the user. A scope inside another one adds to the outer one's keeping.
    class Scope {
    public:
        explicit Scope(TDrawMessages& messages);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TDrawMessages& messages_;
    };

    // While one lives (inside a Scope), what is kept comes from the drawing script of one
    // element: it goes to the model's message list after the element's place.
    class ElementScope {
    public:
        ElementScope(TDrawMessages& messages, TModelDedar_ListCollection& model, int typeId, int sectN, int elemN);
        ~ElementScope();
        ElementScope(const ElementScope&) = delete;
        ElementScope& operator=(const ElementScope&) = delete;
        // The element's drawing ended with an error: listed, unless its script's run already
        // reported it.
        void Failed(const std::exception& error);

    private:
        friend class TDrawMessages;
        void add(const QString& text);
        TDrawMessages& messages_;
        TModelDedar_ListCollection& model_;
        QString place_;
        ElementScope* outer_;
        bool reported_ = false;
    };

    // The place of an element in the message list: "Рисунок элемента типа 12 (секция 3,
    // элемент 1): " (section and element indexes as the section numbers show them, from 0).
    static QString ElementPlace(int typeId, int sectN, int elemN);

    // Shows each kept box once, in the order they came, and forgets them.
    void ShowKept();
    // The kept errors and information texts, not yet shown.
    QStringList Kept() const;

private:
    class KeepingDialogs;
    struct KeptBox {
        bool error;
        QString text;
        bool operator==(const KeptBox&) const = default;
    };
    void keep(bool error, const QString& text);

    int depth_ = 0;
    std::unique_ptr<DialogService> previous_;  // the service in place before the outermost scope
    ElementScope* element_ = nullptr;
    std::vector<KeptBox> kept_;
};
