/*
 * Finds a USB logger by its FTDI description and exchanges raw bytes with it through libftdi1.
 * Callers get a port from makeFtdiPort(), which prefers an installed factory, and must open it
 * before reads or writes succeed. A failed open() and the destructor both go through close(). The
 * reply timeout is only stored here for its users to ask.
 */
#include "tolvex/transports/Ftdi.h"

#include <ftdi.h>
#include <libusb.h>

#include <cstring>

namespace tolvex {

FtdiPort::~FtdiPort() = default;

namespace {

constexpr int kVendorFtdi = 0x0403;

class LibFtdiPort : public FtdiPort {
public:
    ~LibFtdiPort() override { close(); }

    bool open() override
    {
        close();
        m_ctx = ftdi_new();
        if (!m_ctx)
            return false;
        libusb_context* usb = nullptr;
        if (libusb_init(&usb) != 0) {
            close();
            return false;
        }
        libusb_device** list = nullptr;
        const ssize_t count = libusb_get_device_list(usb, &list);
        bool opened = false;
        // The first device that opens ends the loop. A negative count, which is libusb's error,
        // skips it entirely.
        for (ssize_t i = 0; i < count && !opened; ++i) {
            libusb_device_descriptor desc{};
            if (libusb_get_device_descriptor(list[i], &desc) != 0 || desc.idVendor != kVendorFtdi)
                continue;
            // The driver may write up to its longest description.
            char description[256] = {};
            // A device whose strings cannot be read is passed over, so it does not end the search
            // for the others.
            if (ftdi_usb_get_strings(m_ctx, list[i], nullptr, 0, description, sizeof description, nullptr, 0) < 0)
                continue;
            if (std::strncmp(description, "uLoggerUSB", 10) != 0)
                continue;
            // Must be set before opening, because that is when libftdi detaches the kernel's
            // serial driver; closing attaches it again.
            m_ctx->module_detach_mode = AUTO_DETACH_REATACH_SIO_MODULE;
            if (ftdi_usb_open_dev(m_ctx, list[i]) == 0)
                opened = true;
        }
        if (list)
            libusb_free_device_list(list, 1);
        libusb_exit(usb);
        if (!opened) {
            close();
            return false;
        }
        // Set before the line settings, so that close() after a refused setting also closes the
        // USB device and not just the context.
        m_open = true;
        if (ftdi_set_baudrate(m_ctx, 115200) < 0 || ftdi_set_line_property(m_ctx, BITS_8, STOP_BIT_1, NONE) < 0
            || ftdi_setflowctrl(m_ctx, SIO_DISABLE_FLOW_CTRL) < 0) {
            close();
            return false;
        }
        return true;
    }

    void close() override
    {
        if (m_ctx) {
            if (m_open)
                ftdi_usb_close(m_ctx);
            ftdi_free(m_ctx);
        }
        m_ctx = nullptr;
        m_open = false;
    }

    bool isOpen() const override { return m_open; }

    bool write(const QByteArray& bytes) override
    {
        if (!m_open)
            return false;
        return ftdi_write_data(m_ctx, reinterpret_cast<const unsigned char*>(bytes.constData()), int(bytes.size()))
               == bytes.size();
    }

    bool readAvailable(QByteArray& into) override
    {
        if (!m_open)
            return false;
        unsigned char buf[255];
        // One call takes at most 255 bytes, so 600 waiting bytes need at least three calls. Zero
        // bytes is a success that appends nothing.
        const int n = ftdi_read_data(m_ctx, buf, sizeof buf);
        if (n < 0)
            return false;
        into.append(reinterpret_cast<const char*>(buf), n);
        return true;
    }

private:
    ftdi_context* m_ctx = nullptr;
    bool m_open = false;
};

FtdiFactory g_factory;
int g_usbTimeoutMs = 3000;

} // namespace

void setFtdiFactory(FtdiFactory f) { g_factory = std::move(f); }

std::unique_ptr<FtdiPort> makeFtdiPort()
{
    if (g_factory)
        return g_factory();
    return std::make_unique<LibFtdiPort>();
}

void setUsbReplyTimeoutMs(int ms) { g_usbTimeoutMs = ms; }
int usbReplyTimeoutMs() { return g_usbTimeoutMs; }

} // namespace tolvex
