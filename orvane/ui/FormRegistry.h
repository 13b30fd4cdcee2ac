#pragma once
// The window registry: every child window of the main window is one instance,
// created on first use, shown in the MDI area, brought forward when already
// open, and registered under its gbytFormOpen slot while it is loaded.
//
//   class frmAircraft : public Form<frmAircraft> {
//   public:
//       frmAircraft() : Form("frmAircraft", 1) { ... build controls ...
//                                                setFixedSizeTwips(6840, 4590); }
//   protected:
//       void Form_Load() override;           // runs once per load
//       bool Form_QueryUnload() override;    // false keeps the window open
//       void Form_Unload() override;
//   };
//   frmAircraft::open();                     // load if needed, show, bring forward, focus
//   frmAircraft::instance();                 // load hidden if needed (an explicit hidden load)
//   if (auto* w = frmAircraft::loaded()) ... // nullptr when not loaded; loads nothing
//   if (gbytFormOpen[3] == 1) ...            // the slot table others read
//
// Closing a window (the user, unloadForm()) runs Form_QueryUnload and
// Form_Unload, writes the slot's unload value and deletes the window; the next
// instance() builds a new one and runs Form_Load again. The slot gets 1 at load
// and 0 at unload unless the window sets other values (setSlotValues), writes
// 2-7 itself while it works, shares a slot with another window, or has none
// (NoSlot). Positions and sizes are in twips (1440 per logical inch).
//
// A window of its own beside the main window (the settings window) is still
// a registered form; it calls setTopLevel() in its constructor and is then
// never put in the MDI area:
//
//   frmSettings() : Form("frmSettings", 30) { setTopLevel(); ... }

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <cstdint>

class QMdiArea;
class QMdiSubWindow;

namespace orvane {

// One open flag per child window, indexed by the window's slot number.
inline std::array<uint8_t, 32> gbytFormOpen{};

constexpr int NoSlot = -1;

// Twips and pixels at 1440 twips per logical inch of the primary screen.
int twipsToPx(double twips);
double pxToTwips(double px);

// The least size at which everything the widget's layout holds is whole
// (wrapped texts at their height for that width), and never less than the
// given size in twips. fitMinimumSize also makes it the widget's minimum size.
QSize layoutMinimumSize(QWidget* widget, int widthTwips, int heightTwips);
QSize fitMinimumSize(QWidget* widget, int widthTwips, int heightTwips);

// The MDI area child windows are shown in (set by the main window). Without
// one, child windows are shown as top-level windows (tests of one window).
// Closing a window brings forward the window used before it.
void setMdiArea(QMdiArea* area);
QMdiArea* mdiArea();

class MdiForm : public QWidget {
    Q_OBJECT
public:
    // name: the window's name (its objectName, what FindForm compares);
    // slot: its gbytFormOpen slot 0-31, or NoSlot.
    explicit MdiForm(const QString& name, int slot = NoSlot);
    ~MdiForm() override;

    QString formName() const { return objectName(); }
    int formSlot() const { return m_slot; }
    bool isFormLoaded() const { return m_loaded; }
    // The values written to the slot at load and at unload (1 and 0 by default).
    void setSlotValues(uint8_t atLoad, uint8_t atUnload);
    // A top-level window of its own instead of an MDI child; set before load.
    void setTopLevel(bool topLevel = true);
    bool isTopLevelForm() const { return m_topLevel; }

    // The sub-window that frames this window in the MDI area (nullptr without one).
    QMdiSubWindow* subWindow() const;
    // The widget that is moved and sized: the sub-window, or this window.
    QWidget* frame() const;

    // Shows the window, brings it to the front and gives it the focus. The
    // first time, a child window grows to what its controls need and moves
    // so that its frame lies inside the MDI area (shrinking to the area's
    // size where its controls allow it).
    void showForm();
    // Closes the window as the user would; false when it refused.
    bool unloadForm();

    void setCaption(const QString& caption);
    QString caption() const { return windowTitle(); }

    // Outer position and size in twips (relative to the MDI area, or the
    // screen). Set in the constructor, they apply to the frame at load.
    int twLeft() const;
    int twTop() const;
    int twWidth() const;
    int twHeight() const;
    void moveTwips(int left, int top);
    void setGeometryTwips(int left, int top, int width, int height);
    // A fixed border: this size (or the layout's minimum where fonts need
    // more) and no minimise or maximise button.
    void setFixedSizeTwips(int width, int height);
    // Without a control box the frame has no close box and no system menu:
    // the window closes through its own keys or with the windows that close
    // it. Set before load.
    void setControlBox(bool shown);

    // Loads the window: frames it in the MDI area (hidden), registers it,
    // writes its slot and runs Form_Load. Form<T>::instance() calls it.
    void loadForm();

signals:
    void unloaded();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Asked before the window closes; false keeps it open.
    virtual bool Form_QueryUnload() { return true; }
    virtual void Form_Unload() {}

    void closeEvent(QCloseEvent* event) override;

private:
    void unregister();
    void applyFixedSize();
    // The frame's title-bar buttons as the control box and fixed border ask.
    void applyFrameButtons();
    // At the first showing in the MDI area: the size the controls need,
    // within the area where they allow it, and the whole frame inside it.
    void fitIntoArea();

    int m_slot;
    uint8_t m_atLoad = 1;
    uint8_t m_atUnload = 0;
    bool m_loaded = false;
    bool m_fixed = false;
    bool m_topLevel = false;
    bool m_fitted = false;
    bool m_controlBox = true;
    QSize m_fixedSize;
    QSize m_sized;
    std::optional<QPoint> m_placed;
    QPointer<QMdiSubWindow> m_sub;
};

// The single-instance access of a child window class T (T has a default
// constructor that passes its name and slot to Form). Base is MdiForm or a
// frame built on it (ui/RecordWindow.h: Form<frmAircraft, RecordWindow>).
template <class T, class Base = MdiForm>
class Form : public Base {
public:
    using Base::Base;

    // The loaded window; loads it hidden when it is not loaded.
    static T* instance()
    {
        if (T* w = loaded())
            return w;
        T* w = new T();
        s_instance = w;
        w->loadForm();
        return w;
    }
    // The loaded window, or nullptr; never loads.
    static T* loaded()
    {
        return (s_instance && s_instance->isFormLoaded()) ? s_instance.data() : nullptr;
    }
    static bool isLoaded() { return loaded() != nullptr; }
    // Loads when needed, shows, brings forward and focuses the window.
    static T* open()
    {
        T* w = instance();
        w->showForm();
        return w;
    }

private:
    static inline QPointer<T> s_instance;
};

// The window (route or navigation-test window) whose controls and operations
// the windows it opens use; it sets itself here when it loads. Cleared by
// itself when that window is deleted. Use: qobject_cast<frmRoute*>(gfrmCalling).
inline QPointer<MdiForm> gfrmCalling;

// The loaded windows in load order.
QList<MdiForm*> loadedForms();
// The first loaded window whose name equals either name exactly, or nullptr.
MdiForm* FindForm(const QString& name1, const QString& name2 = QString());
// Places a window: a negative left puts its left edge at half the container's
// width less half its own width, otherwise at left; the same for top. The
// container is the MDI area for a child window, the screen otherwise.
void PlaceForm(QWidget* window, int left, int top);
// Places a child window in the main window: left -1 centres it; top -1 puts
// its top at half the MDI area's height less half its own height less 350
// twips (never above the area's top); other values are the position in twips.
void CenterChild(QWidget* window, int left, int top);
// Places a window beside another (its frame gapTwips to the right of the
// other's, at the same top; to its left where the right has no room; else
// at the container's right edge) so that the whole frame stays inside the
// MDI area, or the screen.
void PlaceBeside(QWidget* window, const QWidget* other, int gapTwips);
// A window opened by another (the window the user works in): placed beside
// it where the area has room (the opener moved aside where only that makes
// the room), never over it where both fit; the opener stays in front and
// active.
void OpenBeside(QWidget* opened, QWidget* opener, int gapTwips);

} // namespace orvane
