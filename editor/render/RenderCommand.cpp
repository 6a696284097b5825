/*
 * Turns command-line arguments into a PNG picture of one sketch, and failures into a message and
 * an exit code. RunRender parses the options; Render then opens the database set if one is named,
 * loads the sketch from its file or row, and has the model draw into a TSketchDrawing whose image
 * is saved. The database object installs script and connection state shared by the whole process,
 * so it is made before the model and destroyed after it. Parsing reports through a string, while
 * the later steps throw and RunRender catches.
 */
#include "editor/render/RenderCommand.h"

#include "editor/SketchDrawing.h"
#include "lib/DataBaseList.h"
#include "lib/XMLException.h"
#include "model/FirmDedarSets.h"
#include "model/ModelDedar.h"
#include "model/StoredSketch.h"
#include "model/db/TdmDedar.h"
#include "platform/data/SqlConnection.h"
#include "script/host/DedarCompilers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>
#include <cmath>
#include <memory>

namespace {

// A failure of the command, said to the user as it stands.
struct RenderError {
    QString text;
};

// 0.5 passes, while 0 and -1 give nullopt just as text that Fixed cannot parse does, so the caller
// needs one message for all of them.
std::optional<double> ParseScale(const QString& text) {
    std::optional<Fixed> value = Fixed::parse(text);
    if (!value || *value <= Fixed()) return std::nullopt;
    return value->toDouble();
}

// The main and catalogue databases of a set, with the reference data, the script host and
// the firm settings of its firm script, for as long as the command runs.
class RenderDataBase {
public:
    // The steps that throw RenderError come before any shared state is installed, because a
    // constructor that throws gets no destructor call to undo it. The connections are handed over
    // before dmDedar is asked for the firm script.
    explicit RenderDataBase(const QString& folder) {
        QFile list(QDir(folder).filePath(QString::fromLatin1(kDataBaseListFile)));
        if (!list.open(QIODevice::ReadOnly)) throw RenderError{QStringLiteral("no database-set list: ") + list.fileName()};
        const std::vector<TDataBaseSet> sets = ParseDataBaseList(list.readAll());
        const TDataBaseSet* set = DefaultDataBaseSet(sets);
        if (!set) throw RenderError{list.fileName() + QStringLiteral(": no database set is marked as the default")};
        connect(main_, set->PathDB);
        // A set without a catalogue path of its own uses the main database for both roles, over
        // two separate connections.
        connect(catalogue_, set->MetaDataSys.isEmpty() ? set->PathDB : set->MetaDataSys);
        RegisterDedarScriptNames();
        InstallDedarScriptHost();
        SetDedarConnections(&main_, &catalogue_);
        TFirm_Dedar_Sets& firm = StartFirmDedarSets(dmDedar().FirmScript());
        // The scripts as the catalogue holds them now, not as a cache file kept them.
        firm.CachedScripts = false;
    }
    // The members are destroyed after this body, so the shared state lets go of both connections
    // while they still exist. Deleting a null data module does nothing.
    ~RenderDataBase() {
        InstallModelScriptHostFactory({});
        SetDedarConnections(nullptr, nullptr);
        delete FindDmDedar();
    }

    // The stored sketch of ZAKAZ row number docN.
    TStoredSketch Sketch(int docN) {
        QSqlQuery query(main_.database());
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("SELECT COMPRESSION, MODELSHKAF FROM ZAKAZ WHERE DOCN = ?"));
        query.addBindValue(docN);
        if (!query.exec()) throw RenderError{query.lastError().text()};
        if (!query.next()) throw RenderError{QStringLiteral("no sketch number %1 in ZAKAZ").arg(docN)};
        // The row is copied out before the next call to next(), which moves the query off it.
        TStoredSketch row{query.value(0).toString().trimmed(), query.value(1).toByteArray()};
        // A number shared by two rows is refused, since nothing here tells which sketch was meant.
        if (query.next()) throw RenderError{QStringLiteral("several sketches have the number %1").arg(docN)};
        return row;
    }

private:
    static void connect(SqlConnection& connection, const QString& path) {
        ConnectionParams params;
        params.database = path;
        const QString user = qEnvironmentVariable("ISC_USER");
        // An empty ISC_USER leaves the default account of ConnectionParams in place; the password
        // is set even when empty.
        if (!user.isEmpty()) params.user = user;
        params.password = qEnvironmentVariable("ISC_PASSWORD");
        connection.setParams(params);
        try {
            connection.open();
        } catch (const std::exception& e) {
            // Two databases are opened, so the path goes in front of the message to tell which one
            // failed.
            throw RenderError{path + QStringLiteral(": ") + QString::fromUtf8(e.what())};
        }
    }

    SqlConnection main_, catalogue_;
};

// db may be null and is used only with docN set; ParseRenderArgs accepts --doc only together with
// --db, and Render then creates db.
void Load(TModelDedar_ListCollection& model, const TRenderOptions& options, RenderDataBase* db) {
    if (options.docN) {
        const TStoredSketch row = db->Sketch(*options.docN);
        LoadSketch(model, row.Compression, row.Data);
        return;
    }
    if (!QFileInfo(options.sketchFile).isFile()) throw RenderError{QStringLiteral("no such file: ") + options.sketchFile};
    model.LoadFromXMLFile(options.sketchFile);
}

void Render(const TRenderOptions& options, QTextStream& err) {
    // Declaration order matters: the model is destroyed first, then the drawing it points to, then
    // the database state.
    std::unique_ptr<RenderDataBase> db;
    if (!options.dbFolder.isEmpty()) db = std::make_unique<RenderDataBase>(options.dbFolder);
    TSketchDrawing drawing;
    drawing.SetTexts(options.texts);
    // The drawing answers the script host in place of an editor window.
    TModelDedar_ListCollection model(&drawing);
    Load(model, options, db.get());
    // Set after loading, so that it overrides the sketch's own scale, and before ResizeBitmap, so
    // that the bitmap is sized by it. At 0.5, a width of 1200 mm spans 600 pixels.
    if (options.scale) model.SetMashtab(*options.scale);
    model.SetDrawing(&drawing);
    model.ResizeBitmap();
    model.RedrawAll();
    if (drawing.Image().isNull()) throw RenderError{QStringLiteral("the sketch has no sections: nothing to draw")};
    // These messages do not fail the command: the picture is still saved and the exit code stays
    // 0.
    for (const QString& message : model.CalcMessages()) err << message << '\n';
    // The format is named outright, so the output is PNG whatever the file's suffix.
    if (!drawing.Image().save(options.outFile, "PNG")) throw RenderError{QStringLiteral("cannot write ") + options.outFile};
}

}  // namespace

std::optional<TRenderOptions> ParseRenderArgs(const QStringList& args, QString& error) {
    TRenderOptions options;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Steps i onto the option's value, so the loop does not read it again as a file name.
        // Whatever comes next is taken, even another option: in "--scale --no-text" the second
        // word goes to ParseScale. At the end of the list it gives nullopt and i stays put.
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == u"--no-text") {
            options.texts = false;
        } else if (arg == u"--scale") {
            const std::optional<QString> text = value();
            options.scale = text ? ParseScale(*text) : std::nullopt;
            if (!options.scale) {
                error = QStringLiteral("--scale needs a number of pixels per millimetre above 0");
                return std::nullopt;
            }
        } else if (arg == u"--db") {
            options.dbFolder = value().value_or(QString());
            if (options.dbFolder.isEmpty()) {
                error = QStringLiteral("--db needs the folder of a database set");
                return std::nullopt;
            }
        } else if (arg == u"--doc") {
            bool ok = false;
            // A missing value becomes an empty string, which toInt rejects, so it shares the
            // message for text that is not a number.
            const int n = value().value_or(QString()).toInt(&ok);
            if (!ok) {
                error = QStringLiteral("--doc needs a sketch number");
                return std::nullopt;
            }
            options.docN = n;
        } else if (arg.startsWith(u"--")) {
            error = QStringLiteral("unknown option ") + arg;
            return std::nullopt;
        } else {
            files << arg;
        }
    }
    // Checked after the loop because options may come in any order: "--doc 5 --db F" is as good as
    // the reverse.
    if (options.docN && options.dbFolder.isEmpty()) {
        error = QStringLiteral("--doc reads the sketch from a database set: give --db FOLDER");
        return std::nullopt;
    }
    // With --doc the sketch comes from the database and the one file name is the output; otherwise
    // the sketch file comes first and the output second.
    const qsizetype wanted = options.docN ? 1 : 2;
    if (files.size() != wanted) {
        error = options.docN ? QStringLiteral("give the PNG file to write") : QStringLiteral("give the sketch file and the PNG file to write");
        return std::nullopt;
    }
    if (!options.docN) options.sketchFile = files.takeFirst();
    options.outFile = files.takeFirst();
    return options;
}

int RunRender(const QStringList& args, QTextStream& err) {
    QString error;
    const std::optional<TRenderOptions> options = ParseRenderArgs(args, error);
    if (!options) {
        err << "dedar-render: " << error << '\n' << kRenderUsage;
        // Returned before any file or database is opened; usage is printed only for this kind of
        // failure.
        return 2;
    }
    try {
        Render(*options, err);
        return 0;
    } catch (const RenderError& e) {
        err << "dedar-render: " << e.text << '\n';
    } catch (const EXMLException& e) {
        err << "dedar-render: " << options->sketchFile << ": " << e.message() << '\n';
    } catch (const ESketchError& e) {
        err << "dedar-render: sketch " << *options->docN << ": " << e.message() << '\n';
    } catch (const std::exception& e) {
        err << "dedar-render: " << QString::fromUtf8(e.what()) << '\n';
    }
    // Reached from each handler above once its message is written.
    return 1;
}
