/*
 * Checks the text, number, format, date, exception and locale routines that scripts call, mostly
 * as tables of a script source and its expected outcome. The fixture runs every source in a
 * program of its own, so script variables do not pass from case to case, while the format settings
 * are shared by the cases of a test. Errors are part of the outcome: an exception shows as its
 * class and message, an interpreter error as its code. Routines that change a variable are shown
 * by joining the variable to the result after the call. Outcomes with a no-break space are built
 * in C++ and compared after the tables.
 */
#include "tests/fixtures/RecordingDialogs.h"
#include "tests/script/StdNamesFixture.h"

namespace {

using StdSysUtils = StdNames;

// UpperCase changes ASCII letters only and leaves 'я', while the Ansi routines also handle
// Cyrillic. AdjustLineBreaks turns LF, CR, CR LF and LF CR each into one two-character break: four
// letters and four breaks make 4 + 8 = 12. Positions count from 1, and ByteToCharLen cuts its
// count to the length of the text.
TEST_F(StdSysUtils, TextRoutines) {
    ExpectOutcomes({
        {"UpperCase('abcя')", "String:ABCя"},
        {"AnsiUpperCase('abcя')", "String:ABCЯ"},
        {"AnsiLowerCase('ABCЯ')", "String:abcя"},
        {"CompareStr('a', 'b') < 0", "Boolean:True"},
        {"CompareStr('b', 'B') > 0", "Boolean:True"},
        {"CompareText('ABC', 'abc')", "Integer:0"},
        {"AnsiCompareText('яблоко', 'ЯБЛОКО')", "Integer:0"},
        {"AnsiCompareStr('ель', 'жук') < 0", "Boolean:True"},
        {"AnsiCompareStr('a', 'A') <> 0", "Boolean:True"},
        {"Trim('  a b  ') + '|'", "String:a b|"},
        {"TrimLeft('  a ') + '|'", "String:a |"},
        {"TrimRight('  a ') + '|'", "String:  a|"},
        {"QuotedStr('it''s')", "String:'it''s'"},
        {"AnsiQuotedStr('a\"b', '\"')", "String:\"a\"\"b\""},
        {"Length(AdjustLineBreaks('a' + #10 + 'b' + #13 + 'c' + #13 + #10 + 'd' + #10 + #13))", "Integer:12"},
        {"IsValidIdent('_a1')", "Boolean:True"},
        {"IsValidIdent('1a')", "Boolean:False"},
        {"IsValidIdent('')", "Boolean:False"},
        {"AnsiLastChar('abc')", "String:c"},
        {"AnsiLastChar('')", "String:"},
        {"AnsiPos('b', 'abc')", "Integer:2"},
        {"AnsiStrPos('abcabc', 'ca')", "String:cabc"},
        {"IsPathDelimiter('a/b', 2)", "Boolean:True"},
        {"IsDelimiter(',;', 'a;b', 2)", "Boolean:True"},
        {"LastDelimiter('/\\', 'a/b\\c')", "Integer:4"},
        {"ByteToCharLen('abc', 10)", "Integer:3"},
        {"ByteType('abc', 1)", "Integer:0"},
    });
}

// AnsiExtractQuotedStr returns the unquoted part and leaves the rest in its variable. In the first
// case s holds 'a''b'c with its quotes: the doubled quote becomes one, giving a'b, and c remains.
// Without a leading quote the result is empty and s stays whole; without a closing quote
// everything is taken.
TEST_F(StdSysUtils, QuotedPartsOfAVariable) {
    ExpectOutcomes({
        {"var s, r: string; begin s := '''a''''b''c'; r := AnsiExtractQuotedStr(s, ''''); Result := r + '|' + s; end;",
         "String:a'b|c"},
        {"var s, r: string; begin s := 'abc'; r := AnsiExtractQuotedStr(s, ''''); Result := r + '|' + s; end;",
         "String:|abc"},
        {"var s, r: string; begin s := '''open'; r := AnsiExtractQuotedStr(s, ''''); Result := r + '|' + s; end;",
         "String:open|"},
    });
}

// Buffers are plain script strings here. StrCat and StrCopy return the new text and leave their
// variable alone: "abcd" + "ab" + "cd" in the first case. The scan routines return the tail from
// the match on, or an empty text. StrLCat's limit is the length of the whole result, so 'ab' takes
// only two more characters. StrAlloc gives a buffer that has a size but no text yet.
TEST_F(StdSysUtils, CharacterBuffers) {
    ExpectOutcomes({
        {"var a, b: string; begin a := 'ab'; b := 'cd'; Result := StrCat(a, b) + a + b; end;", "String:abcdabcd"},
        {"var a: string; begin a := 'abc'; Result := StrCopy(a, 'xy') + a; end;", "String:xyabc"},
        {"StrEnd('abc')", "String:"},
        {"StrScan('a.b.c', '.')", "String:.b.c"},
        {"StrRScan('a.b.c', '.')", "String:.c"},
        {"StrScan('abc', '')", "String:"},
        {"StrPos('abcabc', 'ca')", "String:cabc"},
        {"StrLen('abc')", "Integer:3"},
        {"StrLen(StrAlloc(5))", "Integer:0"},
        {"StrBufSize(StrAlloc(5))", "Integer:5"},
        {"StrLCopy('', 'abcdef', 3)", "String:abc"},
        {"StrLCat('ab', 'cdef', 4)", "String:abcd"},
        {"StrMove('abcdef', 'XY', 2)", "String:XYcdef"},
        {"StrComp('a', 'a')", "Integer:0"},
        {"StrIComp('ABC', 'abc')", "Integer:0"},
        {"StrLComp('abcX', 'abcY', 3)", "Integer:0"},
        {"StrUpper('abc')", "String:ABC"},
        {"StrPas('ab' + #0 + 'cd')", "String:ab"},
        {"AnsiStrLastChar('abc')", "String:c"},
    });
}

// Spaces are accepted before a number but not after it. Hexadecimal input may use all 32 bits, so
// $FFFFFFFF becomes -1, while decimal 2147483648, one above the largest integer, is refused. The
// digit count of IntToHex is a minimum: -1 still shows all eight digits.
TEST_F(StdSysUtils, IntegerConversions) {
    ExpectOutcomes({
        {"IntToStr(-5)", "String:-5"},
        {"IntToHex(255, 4)", "String:00FF"},
        {"IntToHex(-1, 2)", "String:FFFFFFFF"},
        {"StrToInt(' 42')", "Integer:42"},
        {"StrToInt('$1F')", "Integer:31"},
        {"StrToInt('-0x10')", "Integer:-16"},
        {"StrToInt('$FFFFFFFF')", "Integer:-1"},
        {"StrToInt('x')", "EConvertError: 'x' is not a valid integer value"},
        {"StrToInt('42 ')", "EConvertError: '42 ' is not a valid integer value"},
        {"StrToInt('2147483648')", "EConvertError: '2147483648' is not a valid integer value"},
        {"StrToIntDef('x', 7)", "Integer:7"},
        {"StrToIntDef('8', 7)", "Integer:8"},
    });
}

// An index moves the argument position for what follows: after %0:s the plain %s takes argument 1,
// hence "b a b". A star takes its width or precision from the arguments, before the value. Types
// are strict: %d refuses a text and %s an integer. FormatBuf reads only the first 2 characters of
// '%d!' and overwrites the start of s, so its count 3 is followed by "123..".
TEST_F(StdSysUtils, FormatWithTheRunsSettings) {
    // The settings group thousands with a no-break space, which looks like a plain space in a
    // failure message but does not compare equal to one.
    const QString nbsp(QChar(0x00A0));
    ExpectOutcomes({
        {"Format('%d-%s-%.2f', [5, 'x', 1.5])", "String:5-x-1.50"},
        {"Format('%5d|%-5s|', [42, 'ab'])", "String:   42|ab   |"},
        {"Format('%x %.4x %.3d', [255, 255, -5])", "String:FF 00FF -005"},
        {"Format('%1:s %0:s %s', ['a', 'b'])", "String:b a b"},
        {"Format('%*d|%.*f', [4, 7, 1, 2.25])", "String:   7|2.3"},
        {"Format('%e', [1234.5])", "String:1.23450000000000E+003"},
        {"Format('%g %g', [0.5, 100000000000000000000.0])", "String:0.5 1E20"},
        {"Format('%.1s%%', ['xyz'])", "String:x%"},
        {"Format('%u', [-1])", "String:4294967295"},
        {"Format('%d', ['x'])", "EConvertError: Format '%d' invalid or incompatible with argument"},
        {"Format('%s', [1])", "EConvertError: Format '%s' invalid or incompatible with argument"},
        {"Format('%d %d', [1])", "EConvertError: No argument for format '%d %d'"},
        {"Format('%d', 1)", "error 53: Type mistmatch"},
        {"var s: string; begin FmtStr(s, '<%d>', [3]); Result := s; end;", "String:<3>"},
        {"StrFmt('', '%d', [3])", "String:3"},
        {"StrLFmt('', 2, '%d', [12345])", "String:12"},
        {"var s: string; n: integer; begin s := '.....'; n := FormatBuf(s, 9, '%d!', 2, [123]); "
         "Result := IntToStr(n) + s; end;",
         "String:3123.."},
    });
    // %n groups the thousands and rounds to two decimals; %m adds the currency text of the
    // settings after the amount.
    EXPECT_EQ(Outcome(QStringLiteral("Format('%n|%m', [1234567.891, 5.0])")).toStdString(),
              ("String:1" + nbsp + "234" + nbsp + "567.89|5.00 р.").toStdString());
}

// FloatToStr shows up to 15 significant digits. 1.005 has no exact double and lies slightly below
// it, but a currency value keeps four decimals, 1.0050, which rounds to 1.01. The second section
// of a FormatFloat mask serves negative numbers and replaces the minus sign. StrToFloat accepts
// spaces on both sides, unlike StrToInt, and only the run's separator, so '1,5' fails.
TEST_F(StdSysUtils, FloatConversions) {
    const QString nbsp(QChar(0x00A0));
    ExpectOutcomes({
        {"FloatToStr(1.5)", "String:1.5"},
        {"FloatToStr(1 / 3)", "String:0.333333333333333"},
        {"FloatToStrF(1234.5, 2, 15, 2)", "String:1234.50"},
        {"FloatToStrF(1234.5, 7, 15, 2) = FloatToStrF(1234.5, 0, 15, 2)", "Boolean:True"},
        {"CurrToStr(1.5)", "String:1.5"},
        {"FormatCurr('0.00', 1.005)", "String:1.01"},
        {"FormatFloat('0.00;(0.00)', -2)", "String:(2.00)"},
        {"StrToFloat(' 1.5 ')", "Double:1.5"},
        {"StrToFloat('1e3')", "Double:1000"},
        {"StrToFloat('1,5')", "EConvertError: '1,5' is not a valid floating point value"},
        {"StrToFloat('')", "EConvertError: '' is not a valid floating point value"},
        {"CurrToStr(StrToCurr('1.2345'))", "String:1.2345"},
        {"VarType(StrToCurr('1'))", "Integer:6"},
    });
    // The comma and the point in the mask are markers; the characters shown come from the
    // settings.
    EXPECT_EQ(Outcome(QStringLiteral("FormatFloat('#,##0.00', 1234.5)")).toStdString(), ("String:1" + nbsp + "234.50").toStdString());
    EXPECT_EQ(Outcome(QStringLiteral("CurrToStrF(1234.5, 3, 2)")).toStdString(), ("String:1" + nbsp + "234.50").toStdString());
}

// GetFormatSettings reads the workstation's settings again, the decimal comma included, for
// the rest of the run; the run's end restores the program's settings.
TEST_F(StdSysUtils, GetFormatSettingsDropsTheRunsSeparator) {
    {
        // Hides the fixture's member of the same name inside this block. Its destructor restores
        // the settings at the closing brace, so the checks on the restored values must stand after
        // the block.
        ScopedDecimalSeparator run(QLatin1Char('.'));
        EXPECT_EQ(Outcome(QStringLiteral("begin GetFormatSettings; Result := FloatToStr(1.5); end;")).toStdString(), "String:1,5");
        // A second program still reads and shows the comma, so the settings outlast the script
        // that called GetFormatSettings.
        EXPECT_EQ(Outcome(QStringLiteral("StrToFloat('2,5')")).toStdString(), "Double:2,5");
        // Changes a setting other than the separator, to show below that the whole set is
        // restored.
        AppFormatSettings().shortDateFormat = QStringLiteral("yyyy-mm-dd");
    }
    // The point is back, not the workstation's comma, because the fixture's own separator was in
    // force when the block began.
    EXPECT_EQ(AppFormatSettings().decimalSeparator, QLatin1Char('.'));
    EXPECT_EQ(AppFormatSettings().shortDateFormat, QStringLiteral("dd.mm.yyyy"));
}

// Encoding refuses a day or hour out of range instead of carrying it over, while IncMonth shortens
// the day to fit: 31 January plus one month is 29 February 2024. DayOfWeek counts from Sunday as
// 1, so that Thursday is 5. DateTimeToStr leaves out a time of midnight. File dates start at 0 on
// 1 January 1970, and a round trip keeps the seconds. Where a date is expected, a text is
// converted first.
TEST_F(StdSysUtils, Dates) {
    ExpectOutcomes({
        {"FormatDateTime('dd.mm.yyyy', EncodeDate(2024, 2, 29))", "String:29.02.2024"},
        {"EncodeDate(2023, 2, 29)", "EConvertError: Invalid argument to date encode"},
        {"EncodeTime(24, 0, 0, 0)", "EConvertError: Invalid argument to time encode"},
        {"var y, m, d: integer; begin DecodeDate(EncodeDate(2024, 2, 29), y, m, d); "
         "Result := Format('%d/%d/%d', [y, m, d]); end;",
         "String:2024/2/29"},
        {"var h, n, s, z: integer; begin DecodeTime(EncodeTime(13, 5, 9, 7), h, n, s, z); "
         "Result := Format('%d:%d:%d.%d', [h, n, s, z]); end;",
         "String:13:5:9.7"},
        {"DayOfWeek(EncodeDate(2024, 2, 29))", "Integer:5"},
        {"DateToStr(IncMonth(EncodeDate(2024, 1, 31), 1))", "String:29.02.2024"},
        {"IsLeapYear(2024)", "Boolean:True"},
        {"TimeToStr(EncodeTime(13, 5, 9, 0))", "String:13:05:09"},
        {"DateTimeToStr(EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 0, 0))", "String:29.02.2024 13:05:00"},
        {"DateTimeToStr(EncodeDate(2024, 2, 29))", "String:29.02.2024"},
        {"StrToDate('29.02.2024') = EncodeDate(2024, 2, 29)", "Boolean:True"},
        {"StrToDate('31.02.2024')", "EConvertError: '31.02.2024' is not a valid date"},
        {"StrToTime('25:00')", "EConvertError: '25:00' is not a valid time"},
        {"StrToDateTime('29.02.2024 x')", "EConvertError: '29.02.2024 x' is not a valid date and time"},
        {"TimeToStr(StrToDateTime('29.02.2024 13:05'))", "String:13:05:00"},
        {"FormatDateTime('yyyy', '29.02.2024')", "String:2024"},
        {"var s: string; begin DateTimeToString(s, 'd mmm', EncodeDate(2024, 2, 29)); Result := s; end;",
         "String:29 фев"},
        {"DateTimeToStr(FileDateToDateTime(DateTimeToFileDate(EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 10, 0))))",
         "String:29.02.2024 13:05:10"},
        {"DateTimeToFileDate(EncodeDate(1970, 1, 1))", "Integer:0"},
        {"FormatDateTime('yyyy', 100000000000000000000.0)", "EConvertError: '1E20' is not a valid date and time"},
        {"Trunc(Date) = Date", "Boolean:True"},
        {"(Now - Date >= 0) and (Now - Date < 1) and (Time < 1)", "Boolean:True"},
    });
}

// An exception that no handler catches ends the run and shows as "Exception: left". Handlers also
// match descendants, so EIntError catches EDivByZero. ExceptObject is nil outside a handler.
// Create is declared for Exception but not for EConvertError. ExceptionErrorMessage returns the
// length it used, here cut to the size limit of 5.
TEST_F(StdSysUtils, ExceptionsOfScripts) {
    ExpectOutcomes({
        {"Exception.CreateFmt('x', [1])", "error 2: Internal interpreter error: Exception.CreateFmt not implemented"},
        // No string table: every resource is one that does not exist, an empty text.
        {"var e: tobject; begin e := Exception.CreateRes(65000); Result := '[' + e.Message + ']'; end;", "String:[]"},
        {"var e: tobject; begin e := Exception.CreateResHelp(1, 9); Result := '[' + e.Message + ']' + IntToStr(e.HelpContext); end;",
         "String:[]9"},
        {"'[' + LoadStr(1) + ']'", "String:[]"},
        {"EConvertError.Create('x')", "error 104: Undeclared identifer 'Create'"},
        {"var e: tobject; begin e := Exception.Create('x'); Result := e.Message; end;", "String:x"},
        {"var e: tobject; begin e := Exception.Create('x'); e.HelpContext := 5; e.Message := 'y'; "
         "Result := e.Message + IntToStr(e.HelpContext); end;",
         "String:y5"},
        {"begin try raise Exception.CreateHelp('boom', 7); except on E: Exception do "
         "Result := E.Message + IntToStr(E.HelpContext); end; end;",
         "String:boom7"},
        {"begin raise Exception.Create('left'); end;", "Exception: left"},
        {"begin try StrToInt('x'); except Result := ExceptObject.ClassName; end; end;", "String:EConvertError"},
        {"ExceptObject = nil", "Boolean:True"},
        {"ExceptAddr = nil", "Boolean:True"},
        {"begin try Abort; except on E: EAbort do Result := 'aborted'; end; end;", "String:aborted"},
        {"begin try OutOfMemoryError; except on E: Exception do Result := E.ClassName; end; end;",
         "String:EOutOfMemory"},
        {"var x: integer; begin try x := 1 mod 0; except on E: EIntError do Result := E.ClassName; end; end;",
         "String:EDivByZero"},
        {"Win32Check(True)", "Boolean:True"},
        {"var i: integer; begin FindFirst('*', 0, i); end;", "error 109: Record, object or class type required"},
        {"begin try Win32Check(False); except on E: EOSError do Result := 'os'; end; end;", "String:os"},
        {"var e: tobject; begin try StrToInt('q'); except e := ExceptObject; "
         "Result := ExceptionErrorMessage(e, nil, '0123456789', 5); end; end;",
         "Integer:5"},
    });
}

TEST_F(StdSysUtils, ShowExceptionUsesTheErrorBox) {
    // Must exist before the script runs, so that the error box is recorded instead of shown.
    ScopedRecordingDialogs dialogs;
    // The call stands inside the except part because ExceptObject is nil elsewhere.
    Run(QStringLiteral("begin try StrToInt('q'); except ShowException(ExceptObject, nil); end; end;"));
    // The box gets the message alone, without the class name.
    EXPECT_EQ(dialogs->errors, QStringList{QStringLiteral("'q' is not a valid integer value")});
}

// An unknown locale item gives the caller's default, of which GetLocaleChar takes only the first
// character: 'xy' gives x. The last case adds two constants, 2 + 63, to check both at once.
TEST_F(StdSysUtils, SystemAndLocale) {
    ExpectOutcomes({
        // The locale's settings, not the run's copy with its "." nor what GetFormatSettings reads.
        {"GetLocaleStr(0, $0E, 'x')", "String:,"},
        {"begin Result := GetLocaleChar(0, $0E, 'x'); GetFormatSettings; Result := Result + GetLocaleStr(0, $0E, 'x'); end;",
         "String:,,"},
        {"GetLocaleStr(0, 9999, 'def')", "String:def"},
        {"GetLocaleStr(0, $38, '')", "String:Январь"},
        {"GetLocaleStr(0, $2A, '')", "String:понедельник"},
        {"GetLocaleStr(0, $1F, '')", "String:dd.MM.yyyy"},
        {"GetLocaleChar(0, $1D, 'x')", "String:."},
        {"GetLocaleChar(0, 9999, 'xy')", "String:x"},
        {"SysErrorMessage(2)", "String:No such file or directory"},
        {"fmOpenReadWrite + faAnyFile", "Integer:65"},
    });
}

}  // namespace
