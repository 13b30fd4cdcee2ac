#pragma once
// The track import window: one competitor's logged track of the current
// navigation test read from a track file of one of seven formats.
//
//   frmImpTrk_Dll* w = frmImpTrk_Dll::open();
//   w->setFormatText("[.KML file]");   // the navigation-test window's import menu
//   w->Get_Data();                     // its refresh while the window is open

#include "tracks/TrackReaders.h"
#include "tracks/TrackWindows.h"
#include "tracks/frmTrackParts.h"
#include "ui/ProgressPacer.h"

namespace orvane {

class frmImpTrk_Dll : public Form<frmImpTrk_Dll> {
    Q_OBJECT
public:
    frmImpTrk_Dll();

    void Get_Data();
    void Fill_Labels();
    // The format box's text, as the import menu writes it.
    void setFormatText(const QString& text);

    std::array<QLabel*, 11> lblImpTrk{};
    std::array<QComboBox*, 2> cboImpTrk{};
    std::array<QPushButton*, 3> cmdImpTrk{};
    std::array<QGroupBox*, 4> fraImpTrk{};
    std::array<QRadioButton*, 4> optImpTrk{};
    std::array<QLineEdit*, 2> txtImpTrk{};
    std::array<QProgressBar*, 2> pgrImpTrk{};
    QToolBar* tbrImpTrk = nullptr;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cboImpTrk_Click(int index);
    void txtImpTrk_LostFocus(int index);
    void cmdImpTrk_Click(int index);
    void TrkRecords();
    void TrkTime();
    // Clears the last import's sentence and bars (another competitor chosen).
    void clearResult();
    void DeleteRecords();
    void SelectFile();
    void TimeCorrection();
    void FileDownload();
    void ImportAdd();

    std::vector<StartListEntry> m_list;
    int m_compNr = 0;
    int m_storedRows = 0;
    TestInfo m_test;
    QString m_takeOff;
    QString m_finish;
    QString m_filePath;
    QString m_extension;
};

// An import's progress on the window's two bars and its result line: set at
// most about 20 times a second while the reader runs, in full at the end.
//
//   ImportProgress progress(*window, filePath);
//   ImportOutcome o = importTrackFile(db, test, comp, format, ctx, progress.callbacks());
//   progress.finish();
class ImportProgress {
public:
    ImportProgress(frmImpTrk_Dll& window, const QString& filePath);
    // The counted and record steps (no question: add confirm).
    ImportCallbacks callbacks();
    // Shows the last values.
    void finish() { m_pacer.finish(); }

private:
    frmImpTrk_Dll& m_window;
    QString m_filePath;
    int m_count = 0;
    int m_records = 0; // the records bar: one more per record line, short of the count
    int m_rows = 0;
    ProgressPacer m_pacer;
};

} // namespace orvane
