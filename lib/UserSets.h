#pragma once
// The logged-in user's settings and rights, parsed at login from the user's texts of
// key = value lines with Russian keys (see SettingsText.h). Each object starts with its
// built-in defaults; a key the text does not set keeps its current value.
#include <QString>

// Work modes of the application.
enum : int { kFastMode = 1, kFullMode = 2 };

// The user's rights (text SECURITY). A smaller access level means more privilege.
struct TSecurity {
    int accessLevel = 100000;
    bool canChangeReportTemplates = false;
    bool canEditResultDocument = false;
    bool isChecker = false;
    bool canEditMenu = false;
    bool canSetUpDesktop = false;
    bool canChangeColumnVisibility = false;
    bool canRenameColumns = false;
    bool saveGridState = true;
    QString defaultGridUser = QStringLiteral("SYSDBA");  // whose grid settings serve as defaults
    bool canChangeRefBooks = false;
    bool canChangeCoefBooks = false;
    bool canChangeBasePrices = false;
    bool canChangeSystemBooks = false;
    bool adminOtherProduct = false;
    bool adminSklad = false;
    bool adminAllModules = false;
    bool adminPrinters = false;
    bool canEditNews = false;

    void LoadFromStr(const QString& text);
    void ResetToDefaults();
};

// The warehouses the user may see (text VIEWSKLAD).
struct TSkladSets {
    QString sklads;  // the list as written
    bool allSklads = false;

    void LoadFromStr(const QString& text);
    void Clear();
};

// The firms the user may see (text VIEWVF).
struct TFirmSets {
    QString firms;  // the list as written
    bool allFirms = false;

    void LoadFromStr(const QString& text);
    void Clear();
};

// The user's settings (text SETSUSER), owning the rights and the two view sets.
struct TUser_Sets {
    bool seesUnofficial = false;
    int defaultFirm = 0;
    int unknownFirm = 0;
    bool showInvoices = false;
    bool unofficialSklad = false;
    int defaultSklad = 0;
    int mode = kFullMode;
    bool reportsInDatabase = true;
    QString reportPath = QStringLiteral("Report");
    QString tmpFolder = QStringLiteral("Tmp");  // relative to the program folder
    bool renameWithoutAsking = false;
    bool checkReserve = false;
    int reserveCheckTime = 10;
    int infoRefreshTime = 1000;
    int journalRefreshTime = 1000000000;
    QString profileName;
    bool autoSaveGrid = false;
    QString language = QStringLiteral("Ru");
    int writeOffAlgorithm = 1;

    // Not read from the text: set by the program.
    QString defaultFolder;
    QString tipsFileName;  // the main window sets "dedar.txt"

    TSecurity security;
    TSkladSets sklads;
    TFirmSets firms;

    // Fills only the keys of this object; the login passes the other texts to the owned ones.
    void LoadFromStr(const QString& text);
    // Returns the keyed settings, the rights and the view sets to their built-in defaults
    // (the folder and tips file name, set by the program, stay).
    void ResetToDefaults();

    // "Быстрый режим" for mode 1, "Полный режим" for mode 2; any other mode shows
    // "Не известный режим приложения!" and gives the empty text.
    QString GetModeText() const;

    // The file in the program folder (ProgDir of DBInfo), else in its "Report" subfolder.
    // When neither exists the error box shows "Не найден файл отчёта: " and the last path
    // tried, and the result is that path when keepPath is set, else empty.
    QString GetReportFileName(const QString& fileName, bool keepPath) const;
    // The file in the temporary folder (the program folder plus tmpFolder); error 0. When the
    // folder does not exist the error box shows "Не найден временный каталог: " and the
    // folder, error is 1 and the result is the folder alone.
    QString GetTmpFileName(const QString& fileName, int& error) const;
};

// A folder name ended by a separator; an empty name stays empty.
QString WithTrailingSeparator(const QString& folder);
