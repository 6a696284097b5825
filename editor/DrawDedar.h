#pragma once
// The sketch editor "Проектирование шкафа": a child window that owns one cabinet model, shows
// it drawn on its surface imDraw, and keeps it in its row of ZAKAZ. Any number of editors may
// be open at once, one per sketch; each is named "fmDrawShkafon<n>" by a counter of the run.
//
//   auto* editor = TMDIChildBase::Create<TfmDrawDedar>(mainWindow);
//   editor->SelDedarProj(false, docN, docDate);   // or (true, -1, now) for a new sketch
//
// The commands are the table of DrawDedarCommands.h; the menu bar and tool bars are built
// from its layouts, which the user may change and "dedar_draw.dfm" keeps.
#include "editor/DrawDedarHooks.h"
#include "editor/DrawDedarRow.h"
#include "editor/EditorController.h"
#include "editor/LoadNotice.h"
#include "editor/SketchDrawing.h"
#include "lib/ActionBars.h"
#include "lib/window/MDIChild.h"
#include "model/ModelDrawing.h"
#include "script/host/ScriptEditorFace.h"

#include <QDateTime>
#include <QMap>
#include <functional>
#include <memory>

class QDoubleSpinBox;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class TModelDedar_ListCollection;
class TModelScriptHost;
class TSketchCalc;
class TEditorOps;
class TTalMultiImage;

// The editor's action manager: its bars, and which of them the user hid (the unchecked items
// of the bars' pop-up menu), kept together in the layout file for the next editor.
class TDrawActionManager : public TActionManager {
    Q_OBJECT
    Q_PROPERTY(QStringList HiddenBars MEMBER HiddenBars)
public:
    using TActionManager::TActionManager;
    QStringList HiddenBars;
};

class TfmDrawDedar : public TMDIChild, public TScriptEditorFace, private TModelDrawing {
    Q_OBJECT
public:
    static constexpr bool kManiWin = true;
    // The scale edit's bounds (pixels per millimetre) and the step of the zoom commands.
    static constexpr double kMinScale = 0.01;
    static constexpr double kMaxScale = 0.35;
    static constexpr double kScaleStep = 0.01;
    // One wheel notch (120) changes the scale by 0.012.
    static constexpr double kWheelDivisor = 10000.0;
    // Key scrolling of the surface, in pixels.
    static constexpr int kArrowStep = 10;
    static constexpr int kPageStep = 50;

    explicit TfmDrawDedar(QWidget* owner = nullptr);
    ~TfmDrawDedar() override;

    // --- What other windows call
    // Binds the window to a sketch and shows it: a new one (a new row, then the "Заказ"
    // dialog; cancelling it closes the window) or the row of docDate and docN (a missing one
    // is reported and closes the window).
    void SelDedarProj(bool isNew, int docN, const QDateTime& docDate);
    // Opens the row again (posting a pending edit): the "Заказ" dialog on OK.
    bool OpenZakaz(const QDateTime& docDate, int docN) { return row_.OpenZakaz(docDate, docN); }
    TModelDedar_ListCollection& Model() { return *model_; }
    TDrawDedarRow& Row() { return row_; }
    // Closes without the save question.
    bool NoSaveQuestion = false;
    // An opening longer than this shows the window with "Модель загружается" while it goes on
    // (LoadNotice.h); the busy cursor shows at once.
    static inline std::chrono::milliseconds LoadNoticeDelay = TLoadNotice::kDelay;

    // --- Components
    QMainWindow* ControlBars;  // the menu bar and the top and bottom tool bars
    QMenuBar* ammMainMenu;
    QSplitter* splMess;
    QTabWidget* pcDedar;
    QWidget* tsModel;
    QWidget* tsScript_Log;
    QWidget* tsMessages;
    QLabel* lbLoadModel;  // "Модель загружается"
    TTalMultiImage* imDraw;
    QPushButton* bbRun;
    QStatusBar* StatusBarLogScript;
    QPlainTextEdit* meMessages;
    QMenu* pmMessages;
    QMenu* pmMasht;
    QMenu* pmTools;
    QToolBar* atbStat;
    QLabel* paX;
    QLabel* paY;
    QLabel* paSaved;  // "Сохранено в 14:03:22" after a save into the row
    QToolButton* sbSelElem;
    QDoubleSpinBox* ceMasht;
    QToolButton* sbBlack;
    QToolButton* sbEditChert;
    QToolButton* sbManiElem;
    TDrawActionManager* amDrawDedar;
    // The command of that name, or the tool bar of that layout; null when there is none.
    QAction* Action(const QString& name) const;
    QToolBar* ToolBar(const QString& name) const;
    // The pmTools item of that name.
    QAction* ToolsItem(const QString& name) const;
    // Rebuilds the menu bar and the tool bars from amDrawDedar's layouts.
    void RenderBars();
    // The layout file in the program's folder.
    static QString LayoutFile();

    // Asks for a file: save or open, filter "caption|pattern|...", the proposed name and the
    // extension a name without one gets; empty when cancelled. Tests replace it.
    std::function<QString(bool save, const QString& filter, const QString& name, const QString& suffix)> AskFile;

    // --- Commands (the table calls them)
    // F2: the model into its row; the state panel then shows when.
    void SaveExecute();
    void SaveToFileExecute();
    void SaveAsExecute();
    void LoadFromFileExecute();
    void CustomizeExecute();
    void ClearCasheScriptExecute();
    void SaveCasheScriptExecute();
    void LoadCasheScriptExecute();
    void ZakazExecute();
    // "Габаритные размеры" (DrawDedarTools.cpp): the overall size; on OK the kind of cabinet 1
    // and the picture anew.
    void GabarSizeExecute();
    void ProverkExecute();
    void RedrawAllExecute();
    // F9 and "Печать" (DrawDedarPrint.cpp): the recalculation and printing of TSketchCalc with
    // the window's dialogs, rows and drawing.
    void CalcExecute();
    void PrintExecute();
    TSketchCalc& Calc() { return *calc_; }
    void CancelExecute();
    void BlackExecute();
    void EditChertExecute();
    void ManyElemsExecute();
    void NoSelectExecute();
    // A tool command (DrawDedarTools.cpp): the tool of the action's code, shown on the state panel.
    void SelectToolExecute(QAction* tool, TToolKind kind);
    // The element type that the element chooser put into actAddAllElems becomes the tool.
    void AddAllElemsExecute();
    // The editor's tools: the mouse on the drawing goes to them.
    TEditorController& Tools() { return *tools_; }
    // The green frame of the door range the mouse drags, over the picture shown.
    void FrameRange(const QRect& frame);
    TEditorOps& Ops() { return *ops_; }
    // Whether the tools' operations have the object inspector (none before the tools are built).
    bool HasInspector() const;
    // A replace-properties command of the group tools, then the picture anew.
    void ReplPropExecute(void (TEditorOps::*command)());
    // A line over the picture in that colour (0x00BBGGRR), shown at once.
    void MarkLine(QPoint from, QPoint to, TColor color);
    void ZoomExecute();
    void OutExecute();
    // "Опции": the drawing options of the sketch (DrawingOptions.h), then the picture anew.
    void OptionsExecute();
    bool MayEditScriptCache() const;

    // --- Scale, scrolling, caption and messages
    // Sizes the picture to the model's scale and draws it; then the caption.
    void ApplyScale();
    // A key pressed on the surface: arrows, pages, Home and End scroll by the steps above.
    void imDrawKeyDown(int key);
    // A wheel turn over the model's page changes the scale; true when it was used.
    bool MouseWheel(int delta);
    // "Эскиз №<n> от <date> (<ms> мс)".
    void UpdateCaption();
    // Shows the model's messages in the memo when their number changed.
    void ShowMessages();
    // "Скрыть и очистить сообщения".
    void HideMessages();
    // Whether closing would ask to save (the question itself is FormCloseQuery's).
    bool WouldAskToSave() const;
    // The name of the last XML file loaded by any editor in this run.
    static const QString& LastXmlFile();

    // --- The script host's view of the editor
    QObject* DrawImage() override;
    QObject* DrawCanvas() override;
    void FillRectCoords(int x1, int y1, int x2, int y2) override;
    // The height of the picture shown, in pixels.
    int PictureHeight() const;

protected:
    void FormShow() override;
    void FormClose() override;
    void closeEvent(QCloseEvent* event) override;
    void RestorePlacement() override;

private:
    void buildControls();
    void buildStatePanel();
    void buildCommands();
    void buildLayouts();
    void buildToolsMenu();
    void applyBarVisibility();
    void loadModelFromRow();
    // A new row, the "Заказ" dialog and the overall size (SelDedarProj's new sketch).
    void newSketch();
    // The label "Модель загружается" in place of the picture, or the picture again.
    void showLoadLabel(bool show);
    void rowChanged();
    void buildCalc();
    // The close question; false keeps the window open (a save that did not happen).
    bool FormCloseQuery();
    // Stops the host's runs and closes the window once none runs.
    void closeAfterScripts(TModelScriptHost& host);
    void clearSelectedTool();
    void buildTools();
    QString askXmlFile(bool save, const QString& name, const QString& suffix);
    // The model's drawing, passed on to the cabinet drawing; the surface shows the result.
    void ResizeBitmap(TModelDedar_ListCollection& model) override;
    void RedrawAll(TModelDedar_ListCollection& model) override;
    void RedrawSelection(TModelDedar_ListCollection& model) override;
    // After a redraw: its kept messages, and the memo when element drawings added some.
    void Redrawn(TModelDedar_ListCollection& model) override;

    TDrawDedarRow row_;
    TSketchDrawing drawing_;  // the picture imDraw shows; outlives the model
    std::unique_ptr<TModelDedar_ListCollection> model_;
    std::unique_ptr<TSketchCalc> calc_;  // refers to the model
    std::unique_ptr<TEditorOps> ops_;     // the tools: they refer to the model
    std::unique_ptr<TEditorView> view_;
    std::unique_ptr<TEditorController> tools_;
    QMap<QString, QAction*> commands_;
    QMap<QString, QToolBar*> toolBars_;
    QMap<QString, QAction*> toolsItems_;
    bool shown_ = false;
    TLoadNotice* loadNotice_ = nullptr;  // while a sketch opens
    QTimer* closeAfterScripts_ = nullptr;  // waits for the stopped scripts to end
    static constexpr QSize kDesignSize{1000, 680};
    // How often a close that waits for stopped scripts looks whether they have ended.
    static constexpr int kCloseRetryMs = 20;
};
