#pragma once
// The base of every book, journal, editor and tool window, without the database: a window
// class is open at most once (opening it again brings the open one to the front), the
// window's data is opened by one overridable operation during creation, its texts are
// registered for translation, it is skinned like the rest of the program, and it frees
// itself when closed. The setup program's windows derive from it directly; the main
// program's windows derive from TMDIChild (lib/window), which adds the error dictionary, the
// shared dataset handlers and the saved placement.
//
// Windows are made by a two-phase factory, never by `new`:
//
//   auto* w = TMDIChildBase::Create<TfmCalendar>(owner);  // the open one, or a new one
//
// which looks for an open window of the class first; only when there is none it constructs
// the window (the constructors of the base and the descendant build its controls), then
// calls OpenData, then makes it a child window of the main window's MDI area (unless
// NotChildWin) and skins it. A class is known by its class name text (Q_OBJECT is required),
// compared case-sensitively: the name also names the window's settings sections.
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <type_traits>

class QMdiSubWindow;
class TRegConteinerLang;

// Results of a window shown modally.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class TMDIChildBase : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool HelpMode MEMBER HelpMode)
    Q_PROPERTY(bool ManiWin READ ManiWin)
    Q_PROPERTY(bool NotChildWin READ NotChildWin)
    Q_PROPERTY(bool VisibleWin MEMBER VisibleWin)
    Q_PROPERTY(bool NoSkinCreate MEMBER NoSkinCreate)

public:
    // Class defaults that a descendant may redeclare: kManiWin makes Create always build a
    // new window; kNotChildWin keeps the window an ordinary top-level window.
    static constexpr bool kManiWin = false;
    static constexpr bool kNotChildWin = false;

    // The open child window of the class, brought to the front and focused; else a new one.
    // Further arguments go to the constructor of a new window only: a caller applies them to
    // a window that was open already.
    template <class W, class... A>
    static W* Create(QWidget* owner, A&&... args);
    // Always a new window; with notChildWin a top-level one that the caller shows.
    template <class W, class... A>
    static W* CreateManiWin(QWidget* owner, bool notChildWin, A&&... args);
    // As CreateManiWin, without a skin when noSkinCreate.
    template <class W, class... A>
    static W* CreateNoSkin(QWidget* owner, bool notChildWin, bool noSkinCreate, A&&... args);

    // The open child window of the main window whose class name is exactly `className`, the
    // last one in the order the windows were made; null when there is none.
    static TMDIChildBase* FindOpenWindow(const char* className);

    ~TMDIChildBase() override;

    bool HelpMode = false;
    bool VisibleWin = false;  // a switch for descendants; the base does not read it
    bool NoSkinCreate = false;
    bool ManiWin() const { return maniWin_; }
    bool NotChildWin() const { return notChildWin_; }

    // Opens the window's data; the base calls DoOpenData. Runs once, during creation, after
    // the constructors and before the window shows.
    virtual void OpenData();
    virtual void SaveAll() {}

    // The widget that frames the window: its MDI sub-window, or the window itself.
    QWidget* Frame();
    QMdiSubWindow* SubWindow() const;

    // Skins (only when the shell's module exists and names a skin file).
    void BuildSkin();
    void RefreshSkin();
    void StopSkin() {}
    bool HasSkin() const { return hasSkin_; }
    bool SkinBuilt() const { return skinBuilt_; }

    // Shows a top-level (NotChildWin) window modally, framed and centred on the window that
    // opened it (its owner, else the main window); returns its modal result, mrCancel when it
    // was closed without one. The window frees itself after the caller got control back.
    int ShowModal();
    // Moves a top-level window so that it is centred on `over` (a window, or a widget inside
    // one, a child window of the work area included), within the screen.
    static void CentreOn(QWidget& window, const QWidget* over);
    int ModalResult() const { return modalResult_; }
    // A result other than mrNone closes the window.
    void SetModalResult(int result);

    // The caption help button of descendants that hold one: the button's state is the help
    // mode, and while it is down the screen cursor is the help cursor.
    void CaptionButtonClick(bool down) { HelpMode = down; }
    void CaptionButtonMouseDown(bool down) { SetHelpCursor(down); }
    void CaptionButtonMouseUp(bool down) { SetHelpCursor(down); }
    static void SetHelpCursor(bool on);

signals:
    // The window accepted its close (it is freed afterwards).
    void Closed();

protected:
    explicit TMDIChildBase(QWidget* owner = nullptr);

    virtual void DoOpenData() {}
    // Handlers of the base form; descendants that override one call the base first.
    virtual void FormShow();
    virtual void FormClose();
    virtual void FormActivate() {}
    // A window that lives on between opens (the fast work mode): Park takes it out of the main
    // window's work area, hidden and kept by the main window; Unpark puts it back and shows
    // it (brought to the front when it was not parked).
    void Park();
    void Unpark();
    bool Parked() const { return parked_; }
    // The saved placement: none in the base. Restored at the first show only.
    virtual void RestorePlacement() {}
    virtual void SavePlacement() {}

    void showEvent(QShowEvent* event) override;
    // Descendants that may refuse to close override closeEvent and call it when they agree.
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Flags {
        bool maniWin = false;
        bool notChildWin = false;
        bool noSkinCreate = false;
    };
    // The flags of the window being constructed, taken by the base constructor.
    static Flags& PendingFlags();
    static TMDIChildBase* BringToFront(const char* className);
    template <class W, class... A>
    static W* Build(Flags flags, QWidget* owner, A&&... args);
    template <class W>
    static constexpr void CheckClass();
    void FinishCreate();
    void AttachToMdiArea();

    bool maniWin_ = false;
    bool notChildWin_ = false;
    bool hasSkin_ = false;
    bool skinBuilt_ = false;
    bool closing_ = false;
    bool inFormShow_ = false;
    bool placementRestored_ = false;
    bool parked_ = false;
    int modalResult_ = mrNone;
    TRegConteinerLang* lang_ = nullptr;
};

template <class W>
constexpr void TMDIChildBase::CheckClass() {
    static_assert(std::is_base_of_v<TMDIChildBase, W>, "a child window derives from TMDIChildBase");
    static_assert(QtPrivate::HasQ_OBJECT_Macro<W>::Value,
                  "a child window class needs Q_OBJECT: its class name is its key");
}

template <class W, class... A>
W* TMDIChildBase::Build(Flags flags, QWidget* owner, A&&... args) {
    PendingFlags() = flags;
    std::unique_ptr<W> window(new W(owner, std::forward<A>(args)...));
    window->FinishCreate();
    return window.release();
}

template <class W, class... A>
W* TMDIChildBase::Create(QWidget* owner, A&&... args) {
    CheckClass<W>();
    if constexpr (!W::kManiWin) {
        if (W* open = qobject_cast<W*>(BringToFront(W::staticMetaObject.className()))) return open;
    }
    return Build<W>({W::kManiWin, W::kNotChildWin, false}, owner, std::forward<A>(args)...);
}

template <class W, class... A>
W* TMDIChildBase::CreateManiWin(QWidget* owner, bool notChildWin, A&&... args) {
    CheckClass<W>();
    return Build<W>({true, notChildWin, false}, owner, std::forward<A>(args)...);
}

template <class W, class... A>
W* TMDIChildBase::CreateNoSkin(QWidget* owner, bool notChildWin, bool noSkinCreate, A&&... args) {
    CheckClass<W>();
    return Build<W>({true, notChildWin, noSkinCreate}, owner, std::forward<A>(args)...);
}
