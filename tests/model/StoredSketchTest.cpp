// The stored sketch: plain and compressed blobs, the compression mark, legacy rows, damaged
// blobs of each kind, and a sketch row written and read back through the database.
#include "model/StoredSketch.h"

#include "lib/LegacyCodecs.h"
#include "model/ModelDedar.h"
#include "platform/data/SqlQuery.h"
#include "platform/data/TSQLClientDataSet.h"
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/fixtures/db/TestDatabase.h"

#include "GridBuilder.h"
#include "ModelTestSupport.h"

#include <zlib.h>

namespace {

class StoredSketch : public ModelTest {};

// A cabinet of `sections` sections side by side, 600 wide, with four walls each, as the
// editor leaves it.
void MakeCabinet(TModelDedar_ListCollection& model, int sections) {
    AddSectionsInRow(*model.ItemDedar()->Sect(), sections);
    model.SetSkidkaZakaz(3);
}

QByteArray Inflated(const QByteArray& data) {
    uLongf size = 1 << 24;
    QByteArray out(qsizetype(size), '\0');
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                         reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size())),
              Z_OK);
    out.truncate(qsizetype(size));
    return out;
}

// The zlib stream of a text as it is (not through EncodeSketch, which puts it in lines first).
QByteArray Deflated(QByteArrayView text) {
    uLongf size = compressBound(uLong(text.size()));
    QByteArray out(qsizetype(size), '\0');
    EXPECT_EQ(compress(reinterpret_cast<Bytef*>(out.data()), &size,
                       reinterpret_cast<const Bytef*>(text.data()), uLong(text.size())),
              Z_OK);
    out.truncate(qsizetype(size));
    return out;
}

// A zlib stream of `bytes` zero bytes, made piece by piece.
QByteArray ZlibOfZeros(qsizetype bytes) {
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    QByteArray zeros(1 << 20, '\0'), out, buffer(1 << 16, '\0');
    for (qsizetype left = bytes; left >= 0; left -= zeros.size()) {
        const bool last = left <= zeros.size();
        z.next_in = reinterpret_cast<Bytef*>(zeros.data());
        z.avail_in = uInt(last ? left : zeros.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer.data());
            z.avail_out = uInt(buffer.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            out += buffer.first(buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
        if (last) break;
    }
    deflateEnd(&z);
    return out;
}

}  // namespace

TEST_F(StoredSketch, PlainRowsKeepTheTextAsItIs) {
    TModelDedar_ListCollection model;
    MakeCabinet(model, 2);
    Firm_Dedar_Sets().IsArhivModel = false;
    TStoredSketch row = SaveSketch(model);
    EXPECT_TRUE(row.Compression.isEmpty());
    EXPECT_EQ(row.Data, model.GetXMLText());  // no final line break

    TModelDedar_ListCollection copy;
    EXPECT_TRUE(LoadSketch(copy, row.Compression, row.Data).clean());
    EXPECT_EQ(copy.GetXMLText(), row.Data);
}

TEST_F(StoredSketch, CompressedRowsAreZlibStreamsOfTheLines) {
    TModelDedar_ListCollection model;
    MakeCabinet(model, 2);
    Firm_Dedar_Sets().IsArhivModel = true;
    TStoredSketch row = SaveSketch(model);
    EXPECT_EQ(row.Compression, QStringLiteral("ZLIB"));
    ASSERT_GE(row.Data.size(), 2);
    EXPECT_EQ(row.Data.first(2), QByteArray("\x78\xDA"));  // the header of level 9
    EXPECT_EQ(Inflated(row.Data), model.GetXMLText() + "\r\n");
    EXPECT_LT(row.Data.size(), model.GetXMLText().size() / 10);

    TModelDedar_ListCollection copy;
    EXPECT_TRUE(LoadSketch(copy, row.Compression, row.Data).clean());
    EXPECT_EQ(copy.GetXMLText(), model.GetXMLText());
}

TEST_F(StoredSketch, MarksAreComparedExactly) {
    const QByteArray text = "<?xml version = \"1.0\"?><ModelDedar_List-list></ModelDedar_List-list>";
    const QByteArray packed = EncodeSketch(text, true).Data;
    EXPECT_EQ(DecodeSketch(QStringLiteral("zlib"), packed), packed);  // lower case: plain text
    EXPECT_EQ(DecodeSketch(QStringLiteral("Zlib"), text), text);
    EXPECT_EQ(DecodeSketch(QString(), text), text);
    EXPECT_EQ(DecodeSketch(QStringLiteral("ZLIB"), QByteArray()), QByteArray());  // empty blob
    // Line breaks of an inflated text become CR LF.
    EXPECT_EQ(DecodeSketch(QStringLiteral("ZLIB"), EncodeSketch("a\nb\rc", true).Data), "a\r\nb\r\nc\r\n");
}

TEST_F(StoredSketch, InflatedTextsComeBackInLinesWhateverTheirBreaks) {
    // Texts already in lines are kept as they are; any other break is put in lines.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"a\r\nb\r\n", "a\r\nb\r\n"}, {"\r\n", "\r\n"},          {"a\r\nb", "a\r\nb\r\n"},
        {"a\n", "a\r\n"},             {"\na\r\n", "\r\na\r\n"},      {"a\r", "a\r\n"},
        {"a\r\r\n", "a\r\n\r\n"},      {"a\n\r\n", "a\r\n\r\n"},     {"a\r\nb\rc\r\n", "a\r\nb\r\nc\r\n"},
        {"a\n\r", "a\r\n\r\n"},        {"\n", "\r\n"},              {"x", "x\r\n"},
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(DecodeSketch(kSketchZlib, Deflated(text)), lines) << text.toPercentEncoding().constData();
    // The same breaks at every place of a longer text (the check reads it in blocks), as the
    // line joiner gives them.
    const QByteArray filler(40, 'x');
    for (qsizetype at = 0; at <= filler.size(); ++at)
        for (const auto& [text, lines] : cases) {
            const QByteArray longer = filler.first(at) + text + filler + "\r\n";
            QByteArray expected;
            AppendLinesCrLf(expected, longer);
            EXPECT_EQ(DecodeSketch(kSketchZlib, Deflated(longer)), expected) << at << ' ' << text.toPercentEncoding().constData();
        }
}

TEST_F(StoredSketch, LegacyRowsOfAnyLengthAreRead) {
    TModelDedar_ListCollection model;
    MakeCabinet(model, 8);
    const QByteArray text = model.GetXMLText();
    ASSERT_GT(text.size(), 100000);  // past the old decoders' 16-bit lengths

    TModelDedar_ListCollection fromSqz;
    EXPECT_TRUE(LoadSketch(fromSqz, QStringLiteral("SQZ"), SplayCompress(text)).clean());
    EXPECT_EQ(fromSqz.GetXMLText(), text);
    TModelDedar_ListCollection fromBpe;  // stored as is: no flag bit
    EXPECT_TRUE(LoadSketch(fromBpe, QStringLiteral("BPE"), text).clean());
    EXPECT_EQ(fromBpe.GetXMLText(), text);
}

// A blob that cannot be decoded, or whose document cannot be read, is an error that names the
// trouble, and the model keeps what it had: an empty or half-read model is never passed off
// as the sketch.
TEST_F(StoredSketch, DamagedBlobsAreErrorsAndLeaveTheModelAlone) {
    TModelDedar_ListCollection source;
    MakeCabinet(source, 2);
    const QByteArray packed = EncodeSketch(source.GetXMLText(), true).Data;
    QByteArray flipped = packed;
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x10);
    QByteArray badSum = packed;
    badSum[badSum.size() - 1] = char(badSum[badSum.size() - 1] ^ 1);
    const QByteArray sqz = SplayCompress(source.GetXMLText());
    // A document whose cabinet holds a value that does not convert.
    QByteArray badValue = source.GetXMLText();
    badValue.replace(badValue.indexOf("<X>600</X>"), 10, "<X>six</X>");

    struct Case {
        const char* name;
        QString mark;
        QByteArray data;
        const char* says;
    } cases[] = {
        {"not zlib", "ZLIB", "<?xml version = \"1.0\"?>", "повреждён"},
        {"cut stream", "ZLIB", packed.first(packed.size() / 2), "обрываются"},
        {"damaged data", "ZLIB", flipped, "повреждён"},
        {"wrong check sum", "ZLIB", badSum, "повреждён"},
        {"past the bound", "ZLIB", ZlibOfZeros(kSketchMaxText + 1), "64 МБ"},
        {"cut byte pairs", "BPE", QByteArray("\x80\x05", 2), "BPE"},
        {"cut splay code", "SQZ", sqz.first(sqz.size() - 1), "SQZ"},
        {"plain, a bad value", "", badValue, "повреждён"},
        {"plain, no model", "", "<?xml version = \"1.0\"?><Other/>", "нет элемента"},
        {"legacy, a bad value", "SQZ", SplayCompress(badValue), "повреждён"},
        {"legacy, no model", "BPE", "not a sketch", "нет элемента"},
    };
    for (const Case& c : cases) {
        TModelDedar_ListCollection model;
        MakeCabinet(model, 1);
        const QByteArray before = model.GetXMLText();
        try {
            LoadSketch(model, c.mark, c.data);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ESketchError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << c.name << ": " << e.what();
        }
        EXPECT_EQ(model.GetXMLText(), before) << c.name;
    }
}

// A document read only in part (a damaged level is skipped) does replace the sketch, and the
// user is told what was skipped before anything can be saved.
TEST_F(StoredSketch, APartlyReadSketchIsShownWithWhatWasSkipped) {
    TModelDedar_ListCollection source;
    MakeCabinet(source, 2);
    QByteArray text = source.GetXMLText();
    text.insert(text.indexOf("<Sect_>") + 7, "<Stray/>");  // the first section's level stops here
    ScopedRecordingDialogs rec;
    TModelDedar_ListCollection model;
    MakeCabinet(model, 3);
    model.SetSkidkaZakaz(7);
    const XMLReadReport report = LoadSketch(model, QString(), text);
    EXPECT_FALSE(report.clean());
    EXPECT_EQ(rec->errors, QStringList{report.text()});
    EXPECT_EQ(model.ItemDedar()->Sect()->Count(), 2);
    EXPECT_EQ(model.SkidkaZakaz(), Fixed(3));
}

// The blob survives the database: the editor's dataset writes the row, another connection
// (another workstation) reads it back.
TEST_F(StoredSketch, RowWrittenAndReadBackThroughTheDatabase) {
    TestDatabase db;
    db.runScriptFile(SourceFile("db/shared.sql"));
    db.runScriptFile(SourceFile("db/main.sql"));
    TModelDedar_ListCollection model;
    MakeCabinet(model, 3);
    model.ItemDedar()->Sect()->Sect(0)->LeftStenk()->Material()->TypeID()->SetCaption(
        QStringLiteral("ДСП «Дуб»"));
    const QDateTime date(QDate(2024, 2, 5), QTime(10, 30));
    for (bool compressed : {true, false}) {
        Firm_Dedar_Sets().IsArhivModel = compressed;
        const int docN = compressed ? 1 : 2;
        const TStoredSketch row = SaveSketch(model);
        TSQLClientDataSet ds(&db.connection(), "zakaz");
        ds.SetCommandText("SELECT DOCDATE, DOCN, COMPRESSION, MODELSHKAF, TYPEMODEL FROM ZAKAZ");
        ds.TableName = "ZAKAZ";
        ds.KeyFields = {"DOCDATE", "DOCN"};
        ds.UpdatableFields = {"COMPRESSION", "MODELSHKAF", "TYPEMODEL"};
        ds.Open();
        ds.Append();
        ds.FieldByName("DOCDATE").SetAsDateTime(date);
        ds.FieldByName("DOCN").SetAsInteger(docN);
        if (row.Compression.isEmpty())
            ds.FieldByName("COMPRESSION").Clear();
        else
            ds.FieldByName("COMPRESSION").SetAsString(row.Compression);
        ds.FieldByName("MODELSHKAF").SetAsBytes(row.Data);
        ds.FieldByName("TYPEMODEL").SetAsString("2D");
        ds.Post();
        ASSERT_EQ(ds.ApplyUpdates(0), 0);

        auto other = db.connect();
        SqlQuery q(other.get());
        q.SetSQL("SELECT COMPRESSION, MODELSHKAF FROM ZAKAZ WHERE DOCDATE = :D AND DOCN = :N");
        q.ParamByName("D").SetValue(date);
        q.ParamByName("N").SetValue(docN);
        q.Open();
        ASSERT_FALSE(q.IsEmpty());
        EXPECT_EQ(q.FieldByName("COMPRESSION").IsNull(), !compressed);
        TModelDedar_ListCollection copy;
        LoadSketch(copy, q.FieldByName("COMPRESSION").AsString(), q.FieldByName("MODELSHKAF").AsBytes());
        EXPECT_EQ(copy.GetXMLText(), model.GetXMLText()) << "compressed " << compressed;
        q.Close();
        other->close();
    }
}
