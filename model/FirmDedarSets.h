#pragma once
// Firm-wide constants of construction, pricing, captions and units. A login creates a new
// object with the built-in defaults and runs the firm's script on it, which sets the values of
// the firm by their published names; the calculation, the drawing, the sketch storage and the
// scripts read them. Lengths are millimetres.
#include "platform/base/Fixed.h"
#include "lib/XMLObject.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// Colours (0x00BBGGRR) and the dimension font of the cabinet picture. An XML object, so that
// the colours travel with the settings through the serializer.
class TColors_Dedar : public TXMLObject {
    Q_OBJECT
    Q_PROPERTY(int cmColorPodium MEMBER cmColorPodium)
    Q_PROPERTY(int cmColorDoorBord MEMBER cmColorDoorBord)
    Q_PROPERTY(int cmColorSect MEMBER cmColorSect)
    Q_PROPERTY(int cmColorSectNotMat MEMBER cmColorSectNotMat)
    Q_PROPERTY(int cmBackGr MEMBER cmBackGr)
    Q_PROPERTY(int cmColorBackDVP MEMBER cmColorBackDVP)
    Q_PROPERTY(int cmColorBackDSP8 MEMBER cmColorBackDSP8)
    Q_PROPERTY(int cmColorBackDSP18 MEMBER cmColorBackDSP18)
    Q_PROPERTY(int cmColorZadnSten MEMBER cmColorZadnSten)
    Q_PROPERTY(int cmColorSizes MEMBER cmColorSizes)
    Q_PROPERTY(int cmDeletedSectNum MEMBER cmDeletedSectNum)
    Q_PROPERTY(int cmKudaColor MEMBER cmKudaColor)
    Q_PROPERTY(int cmRasmerSectNum MEMBER cmRasmerSectNum)
    Q_PROPERTY(int cmColorRazm MEMBER cmColorRazm)
    Q_PROPERTY(QString FontRazm MEMBER FontRazm)
    Q_PROPERTY(int clTrubaPen MEMBER clTrubaPen)
    Q_PROPERTY(int clVeshGalstuk MEMBER clVeshGalstuk)

public:
    explicit TColors_Dedar(QObject* parent = nullptr) : TXMLObject(parent) {}

    // From another colours object: copies every published property. Any other source raises
    // the platform's copy error.
    void Assign(const QObject* source) override;

    int cmColorPodium = 0x85FCB1;
    int cmColorDoorBord = 0x008000;    // green
    int cmColorSect = 0xFF0000;        // blue
    int cmColorSectNotMat = 0x0000FF;  // red
    int cmBackGr = 0xFFFFFF;           // white
    int cmColorBackDVP = 0xD5FFFF;
    int cmColorBackDSP8 = 0xFEECCD;
    int cmColorBackDSP18 = 0xFFCCF1;
    int cmColorZadnSten = 0xCCFFD7;
    int cmColorSizes = 0xD1CD16;
    int cmDeletedSectNum = 0x8B6FFF;
    int cmKudaColor = 0xA4A4A4;
    int cmRasmerSectNum = 0xF3C4B4;
    int cmColorRazm = 0;  // black
    QString FontRazm = QStringLiteral("Arial");
    int clTrubaPen = 0;
    int clVeshGalstuk = 0;
};

class TFirm_Dedar_Sets : public QObject {
    Q_OBJECT
    // Writing copies the given colours into the owned object, which is never replaced.
    Q_PROPERTY(TColors_Dedar* SetsColor READ SetsColor WRITE SetSetsColor)
    Q_PROPERTY(int IDSysDefault MEMBER IDSysDefault)
    Q_PROPERTY(int IDAlgCalcCen MEMBER IDAlgCalcCen)
    Q_PROPERTY(Fixed RastMegduPodEl MEMBER RastMegduPodEl)
    Q_PROPERTY(Fixed RastPoBokElem MEMBER RastPoBokElem)
    Q_PROPERTY(Fixed XOtst MEMBER XOtst)
    Q_PROPERTY(Fixed YOtst MEMBER YOtst)
    Q_PROPERTY(Fixed TolDSP MEMBER TolDSP)
    Q_PROPERTY(QString PustColor MEMBER PustColor)
    Q_PROPERTY(Fixed KoefCenDoorAntresol MEMBER KoefCenDoorAntresol)
    Q_PROPERTY(Fixed KoefCenDoorAntresolAl MEMBER KoefCenDoorAntresolAl)
    Q_PROPERTY(Fixed MaxRazmAntresolDoor MEMBER MaxRazmAntresolDoor)
    Q_PROPERTY(Fixed WidthPotolokOst MEMBER WidthPotolokOst)
    Q_PROPERTY(QString LamChar MEMBER LamChar)
    Q_PROPERTY(int VinosDiag MEMBER VinosDiag)
    Q_PROPERTY(int cmDlinaVinos MEMBER cmDlinaVinos)
    Q_PROPERTY(int cmZapasTop MEMBER cmZapasTop)
    Q_PROPERTY(int cmOtstLine MEMBER cmOtstLine)
    Q_PROPERTY(Fixed KoefNacenk MEMBER KoefNacenk)
    Q_PROPERTY(bool IsArhivModel MEMBER IsArhivModel)
    Q_PROPERTY(QString NameBaseVal MEMBER NameBaseVal)
    Q_PROPERTY(QString NameCurrVal MEMBER NameCurrVal)
    Q_PROPERTY(Fixed StoimRazgrPogrRab MEMBER StoimRazgrPogrRab)
    Q_PROPERTY(int CurrMagazine MEMBER CurrMagazine)
    Q_PROPERTY(int TolstActivacStenk MEMBER TolstActivacStenk)
    Q_PROPERTY(QString Str_DVP MEMBER Str_DVP)
    Q_PROPERTY(QString Str_DSP MEMBER Str_DSP)
    Q_PROPERTY(QString NonColor MEMBER NonColor)
    Q_PROPERTY(QString strPlankPrim MEMBER strPlankPrim)
    Q_PROPERTY(QString KromkaCText MEMBER KromkaCText)
    Q_PROPERTY(int TolstRisDoor MEMBER TolstRisDoor)
    Q_PROPERTY(int PeresechDoorTree1 MEMBER PeresechDoorTree1)
    Q_PROPERTY(int PeresechDoorTree2 MEMBER PeresechDoorTree2)
    Q_PROPERTY(int PeresechDoorMetal1 MEMBER PeresechDoorMetal1)
    Q_PROPERTY(int PeresechDoorMetal2 MEMBER PeresechDoorMetal2)
    Q_PROPERTY(int KatStrelk1 MEMBER KatStrelk1)
    Q_PROPERTY(int KatStrelk2 MEMBER KatStrelk2)
    Q_PROPERTY(int MaxDlinDSP MEMBER MaxDlinDSP)
    Q_PROPERTY(QString teDoor MEMBER teDoor)
    Q_PROPERTY(QString tePotolok MEMBER tePotolok)
    Q_PROPERTY(QString tePodium MEMBER tePodium)
    Q_PROPERTY(QString tePol MEMBER tePol)
    Q_PROPERTY(QString teZadnStenk MEMBER teZadnStenk)
    Q_PROPERTY(QString teBokovin MEMBER teBokovin)
    Q_PROPERTY(QString teStoik MEMBER teStoik)
    Q_PROPERTY(QString tePolk MEMBER tePolk)
    Q_PROPERTY(QString teFalsePanel MEMBER teFalsePanel)
    Q_PROPERTY(QString teDnoBox MEMBER teDnoBox)
    Q_PROPERTY(QString strArk MEMBER strArk)
    Q_PROPERTY(QString strKromkaCTree MEMBER strKromkaCTree)
    Q_PROPERTY(QString StrDoor MEMBER StrDoor)
    Q_PROPERTY(QString StrZerkalo MEMBER StrZerkalo)
    Q_PROPERTY(QString StrStoik MEMBER StrStoik)
    Q_PROPERTY(QString StrPotolok MEMBER StrPotolok)
    Q_PROPERTY(QString StrPolk MEMBER StrPolk)
    Q_PROPERTY(QString StrDoorDoc MEMBER StrDoorDoc)
    Q_PROPERTY(QString StrPodiumFront MEMBER StrPodiumFront)
    Q_PROPERTY(QString StrPodiumBok MEMBER StrPodiumBok)
    Q_PROPERTY(QString StrPodiumUp MEMBER StrPodiumUp)
    Q_PROPERTY(QString eiShtuk MEMBER eiShtuk)
    Q_PROPERTY(QString eiKvMetr MEMBER eiKvMetr)
    Q_PROPERTY(QString eiMP MEMBER eiMP)
    Q_PROPERTY(QString teRadiusPolk MEMBER teRadiusPolk)
    Q_PROPERTY(QString teKosPolk MEMBER teKosPolk)
    Q_PROPERTY(int OtstKosRad MEMBER OtstKosRad)
    Q_PROPERTY(int OtstKos2 MEMBER OtstKos2)
    Q_PROPERTY(int TolstDoorRazdv MEMBER TolstDoorRazdv)
    Q_PROPERTY(int ThreePetliHeight MEMBER ThreePetliHeight)
    Q_PROPERTY(int ZapasSchet MEMBER ZapasSchet)
    Q_PROPERTY(int ZapasRegDoor MEMBER ZapasRegDoor)
    Q_PROPERTY(int OtstTruba MEMBER OtstTruba)
    Q_PROPERTY(int OtstPolkVidvig MEMBER OtstPolkVidvig)
    Q_PROPERTY(int OtstPolkVidvigFrontFPanel MEMBER OtstPolkVidvigFrontFPanel)
    Q_PROPERTY(int VisotaFPanelPolkVidvig MEMBER VisotaFPanelPolkVidvig)
    Q_PROPERTY(int GlubPolkObuv MEMBER GlubPolkObuv)
    Q_PROPERTY(int VisotPolkObuv MEMBER VisotPolkObuv)
    Q_PROPERTY(int PotolokZapas_Stenk MEMBER PotolokZapas_Stenk)
    Q_PROPERTY(int PotolokZapas_NotStenk MEMBER PotolokZapas_NotStenk)
    Q_PROPERTY(int PotolokFrontZapas_Lamp MEMBER PotolokFrontZapas_Lamp)
    Q_PROPERTY(int PotolokFrontZapas_NotLamp MEMBER PotolokFrontZapas_NotLamp)
    Q_PROPERTY(int ZapasPolkObuv MEMBER ZapasPolkObuv)
    Q_PROPERTY(int ZapasBox MEMBER ZapasBox)
    Q_PROPERTY(int ZapasGlubBox MEMBER ZapasGlubBox)
    Q_PROPERTY(int ZapasHeightBox MEMBER ZapasHeightBox)
    Q_PROPERTY(int ZapasFalsePanelBox MEMBER ZapasFalsePanelBox)
    Q_PROPERTY(int ZapasDoorNotTree MEMBER ZapasDoorNotTree)
    Q_PROPERTY(int ZapasDoorPetlGlub MEMBER ZapasDoorPetlGlub)
    Q_PROPERTY(int ZapasOtSten MEMBER ZapasOtSten)
    Q_PROPERTY(int ZapasDorrPetliGlub MEMBER ZapasDorrPetliGlub)
    Q_PROPERTY(int ZapasDnoBox MEMBER ZapasDnoBox)
    Q_PROPERTY(int OtstupSpace MEMBER OtstupSpace)
    Q_PROPERTY(int TolstBoxStenk MEMBER TolstBoxStenk)
    Q_PROPERTY(int TolstDVP MEMBER TolstDVP)
    Q_PROPERTY(int TolstDVPRash MEMBER TolstDVPRash)
    Q_PROPERTY(int LoopBreak MEMBER LoopBreak)
    Q_PROPERTY(int TopOtstDverPetl MEMBER TopOtstDverPetl)
    Q_PROPERTY(int MegduOtstDoorPetli MEMBER MegduOtstDoorPetli)
    Q_PROPERTY(QString KromkChar MEMBER KromkChar)
    Q_PROPERTY(int ZazorBoxNotRuch MEMBER ZazorBoxNotRuch)
    Q_PROPERTY(QString TreeWord MEMBER TreeWord)
    Q_PROPERTY(QString MetWord MEMBER MetWord)
    Q_PROPERTY(int TolstTruba MEMBER TolstTruba)
    Q_PROPERTY(QString DefaultLampColor MEMBER DefaultLampColor)
    Q_PROPERTY(int ZazorKorzina MEMBER ZazorKorzina)
    Q_PROPERTY(int ZazorBox MEMBER ZazorBox)
    Q_PROPERTY(int ZazorKorzina_Polka MEMBER ZazorKorzina_Polka)
    Q_PROPERTY(int ZazorKorzina_Pol MEMBER ZazorKorzina_Pol)
    Q_PROPERTY(int ZazorKorzina_Podium MEMBER ZazorKorzina_Podium)
    Q_PROPERTY(int TolstProkladk_Door MEMBER TolstProkladk_Door)
    Q_PROPERTY(int ShirinPlankPrim MEMBER ShirinPlankPrim)
    Q_PROPERTY(int OtstVobo MEMBER OtstVobo)
    Q_PROPERTY(int OtstRadPolk8 MEMBER OtstRadPolk8)
    Q_PROPERTY(int OtstRadPolk18 MEMBER OtstRadPolk18)
    Q_PROPERTY(bool CalcMeloch MEMBER CalcMeloch)
    Q_PROPERTY(bool CachedScripts MEMBER CachedScripts)
    Q_PROPERTY(QString CacheScriptFileName MEMBER CacheScriptFileName)
    Q_PROPERTY(QString ReklText MEMBER ReklText)
    Q_PROPERTY(QString CityDefault MEMBER CityDefault)

public:
    explicit TFirm_Dedar_Sets(QObject* parent = nullptr);

    TColors_Dedar* SetsColor() const { return colors_; }
    void SetSetsColor(TColors_Dedar* colors);

    // From another settings object: copies every published property, the colours into the
    // owned object. Any other source raises the platform's copy error.
    void Assign(const QObject* source);

    // Runs the firm's script on this object through the installed runner (the script host);
    // without one the object keeps its values. The report of what ended the script early (an
    // error, a stop), empty when it ran to its end: the settings are then those it had set.
    QString RunFirmScript(const QString& scriptText);

    // The caption under which the settings window shows a property; empty for the settings
    // it does not show.
    static QString Caption(const QString& property);

    int IDSysDefault = 1;
    int IDAlgCalcCen = 1;
    Fixed RastMegduPodEl = 10;
    Fixed RastPoBokElem = 5;
    Fixed XOtst = 30;
    Fixed YOtst = 30;
    Fixed TolDSP = 18;
    QString PustColor = QStringLiteral(" ");
    Fixed KoefCenDoorAntresol = Fixed::fromRaw(6000);
    Fixed KoefCenDoorAntresolAl = Fixed::fromRaw(7000);
    Fixed MaxRazmAntresolDoor = 1000;
    Fixed WidthPotolokOst = 600;
    QString LamChar = QStringLiteral("Л");
    int VinosDiag = 0;
    int cmDlinaVinos = 20;
    int cmZapasTop = 4;
    int cmOtstLine = 1;
    Fixed KoefNacenk;
    bool IsArhivModel = false;
    QString NameBaseVal = QStringLiteral("евро");
    QString NameCurrVal = QStringLiteral("грн");
    Fixed StoimRazgrPogrRab;
    int CurrMagazine = 0;
    int TolstActivacStenk = 0;
    QString Str_DVP;
    QString Str_DSP;
    QString NonColor;
    QString strPlankPrim;
    QString KromkaCText;
    int TolstRisDoor = 0;
    int PeresechDoorTree1 = 0;
    int PeresechDoorTree2 = 0;
    int PeresechDoorMetal1 = 0;
    int PeresechDoorMetal2 = 0;
    int KatStrelk1 = 0;
    int KatStrelk2 = 0;
    int MaxDlinDSP = 0;
    QString teDoor;
    QString tePotolok;
    QString tePodium;
    QString tePol;
    QString teZadnStenk;
    QString teBokovin;
    QString teStoik;
    QString tePolk;
    QString teFalsePanel;
    QString teDnoBox;
    QString strArk;
    QString strKromkaCTree;
    QString StrDoor;
    QString StrZerkalo;
    QString StrStoik;
    QString StrPotolok;
    QString StrPolk;
    QString StrDoorDoc;
    QString StrPodiumFront;
    QString StrPodiumBok;
    QString StrPodiumUp;
    QString eiShtuk;
    QString eiKvMetr;
    QString eiMP;
    QString teRadiusPolk;
    QString teKosPolk;
    int OtstKosRad = 0;
    int OtstKos2 = 0;
    int TolstDoorRazdv = 0;
    int ThreePetliHeight = 0;
    int ZapasSchet = 0;
    int ZapasRegDoor = 0;
    int OtstTruba = 0;
    int OtstPolkVidvig = 0;
    int OtstPolkVidvigFrontFPanel = 0;
    int VisotaFPanelPolkVidvig = 0;
    int GlubPolkObuv = 0;
    int VisotPolkObuv = 0;
    int PotolokZapas_Stenk = 0;
    int PotolokZapas_NotStenk = 0;
    int PotolokFrontZapas_Lamp = 0;
    int PotolokFrontZapas_NotLamp = 0;
    int ZapasPolkObuv = 0;
    int ZapasBox = 0;
    int ZapasGlubBox = 0;
    int ZapasHeightBox = 0;
    int ZapasFalsePanelBox = 0;
    int ZapasDoorNotTree = 0;
    int ZapasDoorPetlGlub = 0;
    int ZapasOtSten = 0;
    int ZapasDorrPetliGlub = 0;
    int ZapasDnoBox = 0;
    int OtstupSpace = 0;
    int TolstBoxStenk = 0;
    int TolstDVP = 0;
    int TolstDVPRash = 0;
    int LoopBreak = 0;
    int TopOtstDverPetl = 0;
    int MegduOtstDoorPetli = 0;
    QString KromkChar;
    int ZazorBoxNotRuch = 0;
    QString TreeWord;
    QString MetWord;
    int TolstTruba = 0;
    QString DefaultLampColor;
    int ZazorKorzina = 0;
    int ZazorBox = 0;
    int ZazorKorzina_Polka = 0;
    int ZazorKorzina_Pol = 0;
    int ZazorKorzina_Podium = 0;
    int TolstProkladk_Door = 0;
    int ShirinPlankPrim = 0;
    int OtstVobo = 0;
    int OtstRadPolk8 = 0;
    int OtstRadPolk18 = 0;
    bool CalcMeloch = true;
    bool CachedScripts = false;
    QString CacheScriptFileName;
    QString ReklText;
    QString CityDefault = QStringLiteral("г. Киев");  // the city of a new customer

private:
    TColors_Dedar* colors_;
};

// The script host plugs in here: it runs a firm script with an empty selection, the script
// setting the object's properties by name; it shows nothing and gives back the report of what
// ended the script early, empty when it ran to its end.
using FirmScriptRunner = std::function<QString(TFirm_Dedar_Sets& sets, const QString& scriptText)>;
void SetFirmScriptRunner(FirmScriptRunner runner);

// The settings in use. Until the first login (and in code that runs without one) an object
// with the built-in defaults stands in, so the settings can always be read.
TFirm_Dedar_Sets& Firm_Dedar_Sets();

// The login's step: a new object with the built-in defaults takes the place of the one in use
// and the firm script runs on it; a script that ended early is said in the error box
// (FirmScriptFailureText). The replaced object stays alive until the program ends, so that
// nothing still holding it is left dangling.
TFirm_Dedar_Sets& StartFirmDedarSets(const QString& firmScript);
// What the user is told when the firm script ended early (its report): the work goes on with
// the settings it had set and the built-in ones, until the script is mended.
QString FirmScriptFailureText(const QString& report);
// The same for settings made and filled beforehand: a login that runs the firm script on a
// new object first and puts it in place only when the whole login succeeded.
TFirm_Dedar_Sets& InstallFirmDedarSets(std::unique_ptr<TFirm_Dedar_Sets> sets);
