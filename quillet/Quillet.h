#pragma once
// Quillet: a line log in a text file. Lines are appended with or without a
// time stamp, counted against a maximum, and the file can be closed or erased.

#include <QObject>
#include <QString>
#include <memory>

#if defined(QUILLET_LIBRARY)
#define QUILLET_EXPORT Q_DECL_EXPORT
#else
#define QUILLET_EXPORT Q_DECL_IMPORT
#endif

class QFile;

class QUILLET_EXPORT Quillet : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool WriteEmpty READ WriteEmpty WRITE setWriteEmpty)
    Q_PROPERTY(bool WriteTime READ WriteTime WRITE setWriteTime)
    Q_PROPERTY(long MaxLines READ MaxLines WRITE setMaxLines)
    Q_PROPERTY(long LinesWritten READ LinesWritten)
    Q_PROPERTY(int FileNumber READ FileNumber)
    Q_PROPERTY(QString FilePath READ FilePath WRITE setFilePath)
    Q_PROPERTY(QString FileName READ FileName WRITE setFileName)

public:
    explicit Quillet(QObject* parent = nullptr);
    ~Quillet() override;

    // Appends one line ("yyyy-MM-dd HH:mm:ss | " in front while WriteTime is
    // on). An empty text writes nothing while WriteEmpty is off. Throws
    // orvane::Error 53 when no file is open.
    void WriteLine(const QString& newLine);
    // Opens FilePath + FileName for appending, creating it when missing. A
    // non-empty name becomes FileName; without one the old FileName is kept,
    // or "Log" + "yyyyMMdd" + ".txt" when none was set. An open file is closed
    // first. Throws orvane::Error 76 for a missing folder, 75 otherwise, and
    // leaves no file open.
    void OpenFile(const QString& fileName = QString());
    // Closes the open file, if any, and deletes FilePath + FileName; a file
    // that does not exist is not an error.
    void EraseFile();
    // Closes the open file; nothing happens when none is open.
    void CloseFile();
    // The name of a Qt key code: "Return", "Escape", "Space", "PageUp",
    // "PageDown", "End", "Home", "Up", "Down", else the code in decimal.
    static QString ReadKeyCode(int keyCode);

    bool WriteEmpty() const { return m_writeEmpty; }
    void setWriteEmpty(bool v) { m_writeEmpty = v; }
    bool WriteTime() const { return m_writeTime; }
    void setWriteTime(bool v) { m_writeTime = v; }
    long MaxLines() const { return m_maxLines; }
    void setMaxLines(long v) { m_maxLines = v; }
    long LinesWritten() const { return m_linesWritten; }
    // The number the open file was given; 0 when none is open.
    int FileNumber() const { return m_fileNumber; }
    QString FilePath() const { return m_filePath; }
    void setFilePath(const QString& v) { m_filePath = v; }
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& v) { m_fileName = v; }

    bool isOpen() const;
    // FilePath joined with FileName.
    QString fullPath() const;

signals:
    // Emitted once per opened file, when a line makes LinesWritten exceed a
    // MaxLines above 0 (after that line is written).
    void FileTooLong();

private:
    std::unique_ptr<QFile> m_file;
    bool m_writeEmpty = false;
    bool m_writeTime = true;
    long m_maxLines = 0;
    long m_linesWritten = 0;
    int m_fileNumber = 0;
    bool m_tooLongSignalled = false;
    QString m_filePath;
    QString m_fileName;
};
