// The windows of the program's libraries that the main window's menu opens, one registration
// each, and what the program plugs into them.
#include "app/MainDedar.h"

#include "app/ActionElems.h"
#include "app/AdminRoles.h"
#include "app/AdmModules.h"
#include "app/Colors.h"
#include "app/DedarSetsInfo.h"
#include "app/DefaultTreeReports.h"
#include "app/DesktopWindows.h"
#include "app/DopElems.h"
#include "app/EditReports.h"
#include "app/FirmDedar.h"
#include "app/GZakDedar.h"
#include "app/KursValDedar.h"
#include "app/Mat.h"
#include "app/MenegerDedar.h"
#include "app/MoneyBooks.h"
#include "app/PeriodWindows.h"
#include "app/PriceDedar.h"
#include "app/ProgDedarSrc.h"
#include "app/RashDedar.h"
#include "app/ResultFind.h"
#include "app/RusNameTables.h"
#include "app/SProjects.h"
#include "app/SetPassword.h"
#include "app/SpravAction.h"
#include "app/StaffBooks.h"
#include "app/Syst.h"
#include "app/TypeElem.h"
#include "app/ViewZakaz.h"
#include "app/dmApp.h"
#include "app/ZakazDedar.h"
#include "app/ZakazFirmDedar.h"
#include "editor/DrawDedar.h"
#include "lib/AppConsts.h"
#include "model/db/TdmDedar.h"

void TfmMainDedar::RegisterWindows() {
    RegisterDesktopWindows(*this);
    // The money and staff books.
    RegisterWindow(QStringLiteral("acSetsSEdIzm"), [this] { TMDIChildBase::Create<TfmEdIzm>(this); });
    RegisterWindow(QStringLiteral("acSetsSNameVal"), [this] { TMDIChildBase::Create<TfmNameValDedar>(this); });
    RegisterWindow(QStringLiteral("acSetsSKursVal"), [this] { TMDIChildBase::Create<TfmKursValDedar>(this); });
    RegisterWindow(QStringLiteral("acSetsMeneger"), [this] { TMDIChildBase::Create<TfmMenegerDedar>(this); });
    RegisterWindow(QStringLiteral("acTochk"), [this] { TMDIChildBase::Create<TfmTochk>(this); });
    RegisterWindow(QStringLiteral("acTypeZak"), [this] { TMDIChildBase::Create<TfmTypeZakDedar>(this); });
    // "Новый заказ": a new sketch, dated now, in a new editor.
    RegisterWindow(QStringLiteral("acZakazSNewZakaz"), [this] {
        TMDIChildBase::Create<TfmDrawDedar>(this)->SelDedarProj(true, -1, QDateTime::currentDateTime());
    });
    // The orders, the full journal of sketches and the customers.
    RegisterWindow(QStringLiteral("acGZak"), [this] { SetMainOrdersJournal(TMDIChildBase::Create<TfmGZakDedar>(this)); });
    RegisterWindow(QStringLiteral("acZakazSViewZakaz"), [this] { TMDIChildBase::Create<TfmViewZakaz>(this); });
    RegisterWindow(QStringLiteral("acZakazFirm"), [this] { TMDIChildBase::Create<TfmZakazFirmDedar>(this); });
    // The consumption, the made cabinets, the sales and the montage of a period.
    RegisterPeriodWindows(*this);
    // The searches: a new result window that asks for its criteria at once.
    RegisterWindow(QStringLiteral("acFindDedar"), [this] { TMDIChildBase::Create<TfmResultFind>(this)->StartFind(); });
    RegisterWindow(QStringLiteral("acFindEskiz"), [this] { TMDIChildBase::Create<TfmResultFindEskiz>(this)->StartFind(); });
    // The catalogue books.
    RegisterWindow(QStringLiteral("acSetsSElem"), [this] { TMDIChildBase::Create<TfmTypeElem>(this); });
    RegisterWindow(QStringLiteral("acSetsSColor"), [this] { TMDIChildBase::Create<TfmColors>(this); });
    RegisterWindow(QStringLiteral("acActElem"), [this] { TMDIChildBase::Create<TfmActionElems>(this); });
    RegisterWindow(QStringLiteral("acSetsSFirma"), [this] { TMDIChildBase::Create<TfmFirmShkafs>(this); });
    RegisterWindow(QStringLiteral("acSetsSSystem"), [this] { TMDIChildBase::Create<TfmSyst>(this); });
    RegisterWindow(QStringLiteral("acSetsSPrice"), [this] { TMDIChildBase::Create<TfmPriceDedar>(this); });
    RegisterWindow(QStringLiteral("acSetsSTypeMat"), [this] { TMDIChildBase::Create<TfmMat>(this); });
    RegisterWindow(QStringLiteral("acSetsSTypeDoor"), [this] { TMDIChildBase::Create<TfmTypeDoorDedar>(this); });
    RegisterWindow(QStringLiteral("acSpravEventDedar"), [this] { TMDIChildBase::Create<TfmEventDedar>(this); });
    RegisterWindow(QStringLiteral("acProgScript"), [this] { TMDIChildBase::Create<TfmProg_Dedar_Src>(this); });
    RegisterWindow(QStringLiteral("acInfo_Dedar"), [this] { TMDIChildBase::Create<TfmDedar_Sets_Info>(this); });
    // The administration: each window reached through its entry point, which checks the
    // administrator rights once more, and handed the main database.
    RegisterWindow(QStringLiteral("acRusNameTables"),
                   [this] { TMDIChildBase::Create<TfmRusNameTables>(this)->SetSQLConnection(DedarMainConnection()); });
    RegisterWindow(QStringLiteral("acRusNameProc"),
                   [this] { TMDIChildBase::Create<TfmRusNameProc>(this)->SetSQLConnection(DedarMainConnection()); });
    RegisterWindow(QStringLiteral("acRoles"),
                   [this] { TMDIChildBase::Create<TfmAdmin_Roles>(this)->SetSQLConnection(DedarMainConnection()); });
    RegisterWindow(QStringLiteral("acEnterPassword"),
                   [this] { TMDIChildBase::Create<TfmSetPassword>(this)->SetSQLConnection(DedarMainConnection()); });
    RegisterWindow(QStringLiteral("acSProjects"), [this] { TMDIChildBase::Create<TfmSProjects>(this); });
    // The report administration (its entries check the administrator rights first).
    RegisterWindow(QStringLiteral("acEditReports"), [this] { OpenEditReports(this); });
    RegisterWindow(QStringLiteral("acDefEditReport"), [this] { OpenDefaultTreeReports(this); });
    RegisterWindow(QStringLiteral("acModules"), [this] { OpenAdmModules(this); });
    RegisterWindow(QStringLiteral("acSpravActions"), [this] { TMDIChildBase::Create<TfmSpravAction>(this); });
    // The consumption of the editor's sketch, row by row and summed.
    DrawDedarHooks().RashDedar = RunRashDedar;
    DrawDedarHooks().RashDedarSum = RunRashDedarSum;
    // The additional elements of the editor's cabinet.
    DrawDedarHooks().DopElems = RunDopElems;
    // A sketch's attributes and its order.
    DrawDedarHooks().ZakazShkafs = RunZakazShkafs;
    // The grids of the editor's side windows print and export as the others do.
    DrawDedarHooks().GridPopup = [](DBGridEh& grid) {
        if (TdmApps* apps = dmApps()) apps->AttachGridPopup(&grid);
    };
    DrawDedarHooks().TreePopup = [](QTreeWidget& tree) {
        if (TdmApps* apps = dmApps()) apps->AttachTreePopup(&tree);
    };
    // The script cache is managed by those who may edit the scripts or the system books.
    DrawDedarHooks().MayEditScriptCache = [] {
        const TSecurity& rights = User_Sets().security;
        const auto table = UserRightsTable(rights);
        const auto scripts = table.find(QStringLiteral("aSpravEventDedar"));
        return rights.canChangeSystemBooks || (scripts != table.end() && scripts->second);
    };
}
