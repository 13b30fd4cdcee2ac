/*
 * Appends lines to a text file that stays open between calls. OpenFile settles the name, opens the
 * file and restarts the line count; WriteLine then builds a line, writes and flushes it, and
 * signals when the maximum is passed. Closing is shared by the destructor, OpenFile and EraseFile.
 * Text can be written only after an OpenFile that succeeded.
 */
#include "quillet/Quillet.h"

#include "common/Error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

namespace {
// The next free file number, shared by every log of the process.
std::atomic<int> g_nextFileNumber{1};
}

Quillet::Quillet(QObject* parent) : QObject(parent) {}

Quillet::~Quillet() { CloseFile(); }

bool Quillet::isOpen() const { return m_file && m_file->isOpen(); }

QString Quillet::fullPath() const
{
    if (m_filePath.isEmpty())
        return m_fileName;
    if (m_filePath.endsWith(QLatin1Char('/')))
        return m_filePath + m_fileName;
    return m_filePath + QLatin1Char('/') + m_fileName;
}

void Quillet::OpenFile(const QString& fileName)
{
    CloseFile();
    if (!fileName.isEmpty())
        m_fileName = fileName;
    else if (m_fileName.isEmpty())
        m_fileName = QStringLiteral("Log") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".txt");

    const QString path = fullPath();
    // Kept local until it opens, so a throw leaves m_file null; by then the previous file is
    // closed and m_fileName holds the new name.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append)) {
        const QFileInfo info(path);
        if (!info.absoluteDir().exists())
            throw orvane::Error(orvane::err::PathNotFound);
        throw orvane::Error(orvane::err::PathFileAccess);
    }
    m_file = std::move(file);
    m_fileNumber = g_nextFileNumber.fetch_add(1);
    // Counts lines since this opening, not those the file already held.
    m_linesWritten = 0;
    m_tooLongSignalled = false;
}

void Quillet::CloseFile()
{
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    m_fileNumber = 0;
}

void Quillet::EraseFile()
{
    CloseFile();
    if (m_fileName.isEmpty())
        return;
    QFile::remove(fullPath());
}

void Quillet::WriteLine(const QString& newLine)
{
    // Tested before isOpen, so a skipped empty text does not throw even with no file open.
    if (newLine.isEmpty() && !m_writeEmpty)
        return;
    if (!isOpen())
        throw orvane::Error(orvane::err::FileNotFound);
    QString line;
    if (m_writeTime)
        line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" | ");
    line += newLine;
    line += QLatin1Char('\n');
    // write() reports bytes, so it is compared with the encoded size: "é" is one QChar but two
    // bytes.
    const QByteArray bytes = line.toUtf8();
    if (m_file->write(bytes) != bytes.size())
        throw orvane::Error(orvane::err::PathFileAccess);
    m_file->flush();
    ++m_linesWritten;
    if (m_maxLines > 0 && m_linesWritten > m_maxLines && !m_tooLongSignalled) {
        // Set before the signal, so a directly connected slot that calls WriteLine does not
        // trigger it again.
        m_tooLongSignalled = true;
        emit FileTooLong();
    }
}

QString Quillet::ReadKeyCode(int keyCode)
{
    switch (keyCode) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("Return");
    case Qt::Key_Escape: return QStringLiteral("Escape");
    case Qt::Key_Space: return QStringLiteral("Space");
    case Qt::Key_PageUp: return QStringLiteral("PageUp");
    case Qt::Key_PageDown: return QStringLiteral("PageDown");
    case Qt::Key_End: return QStringLiteral("End");
    case Qt::Key_Home: return QStringLiteral("Home");
    case Qt::Key_Up: return QStringLiteral("Up");
    case Qt::Key_Down: return QStringLiteral("Down");
    default: return QString::number(keyCode);
    }
}
