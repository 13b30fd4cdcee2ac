#pragma once
// Vexlink: reads GPS loggers and writes tracks.

#include <QObject>
#include <QString>

#if defined(TOLVEX_LIBRARY)
#define TOLVEX_EXPORT Q_DECL_EXPORT
#else
#define TOLVEX_EXPORT Q_DECL_IMPORT
#endif

class TOLVEX_EXPORT Vexlink : public QObject {
    Q_OBJECT
public:
    explicit Vexlink(QObject* parent = nullptr);
    ~Vexlink() override;

    QString DllVer() const;
};
