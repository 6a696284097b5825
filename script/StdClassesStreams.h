#pragma once
// The class library's streams as scripts use them: a stream of bytes with a position and a
// size, over a file (TFileStream), over memory (TMemoryStream) or over a text held as
// Windows-1251 bytes (TStringStream).
#include "platform/base/LibErrors.h"

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QString>

// Origins of Seek.
enum TSeekOrigin { soFromBeginning, soFromCurrent, soFromEnd };

// Modes of TFileStream, as for FileOpen: the access in the low bits; the sharing bits are
// taken and not enforced (files are not locked on this platform). kFileCreate makes the file
// anew.
constexpr int kFileOpenRead = 0, kFileOpenWrite = 1, kFileOpenReadWrite = 2;
constexpr int kFileCreate = 0xFFFF;

class TStream : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Up to count bytes; the number moved.
    virtual qint64 Read(char* buffer, qint64 count) = 0;
    virtual qint64 Write(const char* buffer, qint64 count) = 0;
    // The new position, or -1 when the stream cannot go there.
    virtual qint64 Seek(qint64 offset, int origin) = 0;
    virtual qint64 Size();
    virtual void SetSize(qint64 size);

    qint64 Position() { return Seek(0, soFromCurrent); }
    void SetPosition(qint64 position) { Seek(position, soFromBeginning); }
    // Exactly count bytes, else EReadError / EWriteError.
    void ReadBuffer(char* buffer, qint64 count);
    void WriteBuffer(const char* buffer, qint64 count);
    // Copies count bytes from the source's position (all of the source from its start when
    // count is 0); the number copied.
    qint64 CopyFrom(TStream& source, qint64 count);
    // The bytes from the position to the end.
    QByteArray ReadRest();
};

class TFileStream : public TStream {
    Q_OBJECT
public:
    // EFCreateError or EFOpenError when the file cannot be made or opened.
    TFileStream(const QString& fileName, int mode, QObject* parent = nullptr);

    qint64 Read(char* buffer, qint64 count) override;
    qint64 Write(const char* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, int origin) override;
    qint64 Size() override { return file_.size(); }
    void SetSize(qint64 size) override;
    QString FileName() const { return file_.fileName(); }

private:
    QFile file_;
};

// Bytes in memory; the position may stand beyond the end, where reading gives nothing and
// writing first fills the gap with zeros.
class TMemoryStream : public TStream {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMemoryStream(QObject* parent = nullptr);

    qint64 Read(char* buffer, qint64 count) override;
    qint64 Write(const char* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, int origin) override;
    qint64 Size() override { return data_.size(); }
    void SetSize(qint64 size) override;
    const QByteArray& Data() const { return data_; }

private:
    QByteArray data_;
    qint64 position_ = 0;
};

// A text as Windows-1251 bytes. Writing replaces the text from the position on: what stood
// after the written bytes is cut off, as the class library does.
class TStringStream : public TStream {
    Q_OBJECT
public:
    explicit TStringStream(const QString& text, QObject* parent = nullptr);

    qint64 Read(char* buffer, qint64 count) override;
    qint64 Write(const char* buffer, qint64 count) override;
    qint64 Seek(qint64 offset, int origin) override;
    qint64 Size() override { return data_.size(); }
    void SetSize(qint64 size) override;

    QString ReadString(qint64 count);
    void WriteString(const QString& text);
    QString DataString() const;

private:
    QByteArray data_;
    qint64 position_ = 0;
};
