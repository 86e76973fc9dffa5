/*
 * Drives a Linux serial terminal: SerialDevice opens it locked and raw, reads and sets its line
 * through termios, moves bytes without blocking, and reads its modem lines and the driver's error
 * counters. The three waiters sit on top of an open SerialDevice, reading its descriptor, and
 * block in epoll, poll or the driver until input, a line or error change, a SerialEvent, or the
 * device's loss. Each waiter keeps its own last look at the lines and counters, so each reports
 * changes against what it last saw. The device keeps a separate copy under countLock_, shared by
 * Open and TakeErrors. Open must succeed before the other members use fd_, and Close sets it to
 * -1.
 */
#include "platform/SerialDevice.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <linux/serial.h>
#include <poll.h>
#include <pthread.h>
#include <stdexcept>
#include <sys/epoll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "platform/SerialError.h"

namespace platform
{

// KORVEX_COM<n> overrides the path when set and not empty; otherwise port n is /dev/ttyS<n-1>, so
// port 1 with no variable gives /dev/ttyS0.
std::string SerialDeviceName(int portNumber)
{
    const std::string variable = "KORVEX_COM" + std::to_string(portNumber);
    if (const char* device = std::getenv(variable.c_str()); device && *device)
        return device;
    return "/dev/ttyS" + std::to_string(portNumber - 1);
}

namespace
{

struct Rate {
    uint32_t Baud;
    speed_t Code;
};

// Each baud rate beside its termios speed code; the closing {0, B0} lets RateBaud turn B0 back
// into 0.
constexpr std::array<Rate, 31> Rates { { { 50, B50 }, { 75, B75 }, { 110, B110 }, { 134, B134 },
    { 150, B150 }, { 200, B200 }, { 300, B300 }, { 600, B600 }, { 1200, B1200 }, { 1800, B1800 },
    { 2400, B2400 }, { 4800, B4800 }, { 9600, B9600 }, { 19200, B19200 }, { 38400, B38400 },
    { 57600, B57600 }, { 115200, B115200 }, { 230400, B230400 }, { 460800, B460800 }, { 500000, B500000 },
    { 576000, B576000 }, { 921600, B921600 }, { 1000000, B1000000 }, { 1152000, B1152000 },
    { 1500000, B1500000 }, { 2000000, B2000000 }, { 2500000, B2500000 }, { 3000000, B3000000 },
    { 3500000, B3500000 }, { 4000000, B4000000 }, { 0, B0 } } };

// Linear search; 0 is refused even though the table holds it, so SetLine never selects B0, and an
// unlisted rate such as 14400 fails too.
bool RateCode(uint32_t baud, speed_t& code)
{
    for (const Rate& rate : Rates) {
        if (rate.Baud == baud && baud != 0) {
            code = rate.Code;
            return true;
        }
    }
    return false;
}

// A speed code not in the table, a custom rate for one, reads as 0.
uint32_t RateBaud(speed_t code)
{
    for (const Rate& rate : Rates)
        if (rate.Code == code)
            return rate.Baud;
    return 0;
}

// A node without hardware behind it (a /dev/ttyS<n> with no UART) and a
// device that has gone away answer with EIO: for the program that port does
// not exist (EIO is 5, which the serial link would read as access denied).
int DeviceErrorNumber(int error)
{
    return error == EIO ? 2 : SerialErrorNumber(error);
}

// Opens, locks and checks that the path is a terminal; the descriptor, or
// -(the system's error number). A device another program holds is busy.
int OpenLocked(const std::string& path, termios& settings)
{
    // O_NONBLOCK keeps open from waiting for the carrier and makes read and write return EAGAIN
    // instead of blocking, which Read and Write rely on; O_NOCTTY keeps the port from becoming the
    // program's controlling terminal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -errno;
    // flock holds against every other open of the device, also by root and
    // by this program; TIOCEXCL keeps other users' programs out as well.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A lock someone else holds is reported as EBUSY, the busy device the caller expects.
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        return -error;
    }
    // tcgetattr fails (ENOTTY) on anything that is not a terminal, so such a path is refused here;
    // on success settings holds the current modes for Open to change.
    if (tcgetattr(fd, &settings) != 0) {
        const int error = errno;
        ::close(fd);
        return -error;
    }
    return fd;
}

void CloseLocked(int fd)
{
    // An exclusive terminal stays exclusive after its last close while the
    // other end of a pseudo-terminal is open.
    ioctl(fd, TIOCNXCL);
    ::close(fd);
}

// The driver's error counters against those of the last look: the
// SerialErr* bits of the counters that moved. The first look only records.
uint32_t ChangedErrors(int fd, SerialErrorCounts& last)
{
    serial_icounter_struct now {};
    // Without counters nothing is reported and last is left as it was.
    if (ioctl(fd, TIOCGICOUNT, &now) != 0)
        return 0;
    // Same order as bits: a parity counter that went from 3 to 5 sets SerialErrParity.
    const int counts[5] = { now.buf_overrun, now.overrun, now.parity, now.frame, now.brk };
    static const uint32_t bits[5]
        = { SerialErrRxOverflow, SerialErrOverrun, SerialErrParity, SerialErrFrame, SerialErrBreak };
    uint32_t changed = 0;
    for (int i = 0; i < 5; ++i) {
        // The first look (Known false) only stores the counts.
        if (last.Known && counts[i] != last.Counts[i])
            changed |= bits[i];
        last.Counts[i] = counts[i];
    }
    last.Known = true;
    return changed;
}

bool NoModemLines(int error)
{
    // Errors a device without modem control gives; SetModemBit and SetBreak count them as success.
    return error == ENOTTY || error == EINVAL || error == ENOTSUP || error == EIO;
}

// Modem line and error counter changes since the last look, as Serial* event
// bits; lines and counts hold what the last look saw.
uint32_t LineChanges(SerialDevice& device, uint8_t& lines, SerialErrorCounts& counts)
{
    uint32_t events = 0;
    const uint8_t now = device.ModemLines();
    // XOR marks every line that moved either way: CTS before, CTS and DSR now, gives DSR and so
    // SerialDsrChanged; the ring line is reported on rising and falling alike.
    const uint8_t flipped = now ^ lines;
    if (flipped & SerialLineCts)
        events |= SerialCtsChanged;
    if (flipped & SerialLineDsr)
        events |= SerialDsrChanged;
    if (flipped & SerialLineDcd)
        events |= SerialDcdChanged;
    if (flipped & SerialLineRing)
        events |= SerialRingSeen;
    lines = now;

    // A break counts as SerialBreakSeen; any other moved counter as SerialErrorSeen.
    const uint32_t errors = device.HasErrorCounters() ? ChangedErrors(device.Fd(), counts) : 0;
    if (errors & SerialErrBreak)
        events |= SerialBreakSeen;
    if (errors & ~SerialErrBreak)
        events |= SerialErrorSeen;
    return events;
}

// The signal that ends a wait in the driver: its handler does nothing, the
// wait returns with EINTR.
int InterruptSignal()
{
    // Installed once, on the first call; SIGRTMIN is not a compile-time constant, so the number is
    // worked out here.
    static const int signal = [] {
        const int number = SIGRTMIN + 4;
        struct sigaction action {
        };
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0; // no SA_RESTART: the wait must end
        sigaction(number, &action, nullptr);
        return number;
    }();
    return signal;
}

} // namespace

// --- SerialDevice -------------------------------------------------------------

SerialDevice::~SerialDevice()
{
    // Also drops the flock, freeing the port for other openers.
    Close();
}

// 0 when the port could be opened and locked right now; it is closed again at once.
int SerialDevice::Probe(const std::string& path)
{
    termios settings {};
    const int fd = OpenLocked(path, settings);
    if (fd < 0)
        return DeviceErrorNumber(-fd);
    CloseLocked(fd);
    return 0;
}

int SerialDevice::Open(const std::string& path)
{
    Close();
    // Keeps the system's own error number of a failed open, where the return value is the mapped
    // one.
    openFailure_ = 0;
    termios t {};
    const int fd = OpenLocked(path, t);
    if (fd < 0) {
        openFailure_ = -fd;
        return DeviceErrorNumber(-fd);
    }
    ioctl(fd, TIOCEXCL);

    // Raw whatever the device was left in: no break or parity marking, no
    // CR/LF translation, no software flow, no output processing, no echo,
    // no line editing, no signals; 8 data bits; ignore the carrier; reads
    // return at once with what is there.
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON
        | IXOFF | IXANY | INPCK | IUCLC | IMAXBEL);
    // Output is sent byte for byte with no processing.
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ECHOE | ECHOK | ICANON | ISIG | IEXTEN);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CRTSCTS);
    // CLOCAL ignores the carrier, CREAD turns the receiver on.
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    // VMIN and VTIME 0: a read returns what is queued, possibly nothing.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    // TCSANOW applies the modes at once, without waiting for queued output to drain.
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        openFailure_ = errno;
        CloseLocked(fd);
        return DeviceErrorNumber(openFailure_);
    }
    int bits = 0;
    // Whether the device has modem lines and error counters is learnt once here; members that need
    // them return 0 without them.
    hasLines_ = ioctl(fd, TIOCMGET, &bits) == 0;
    serial_icounter_struct counters {};
    hasCounters_ = ioctl(fd, TIOCGICOUNT, &counters) == 0;
    fd_ = fd;
    {
        // Counts from before the open are not this program's errors.
        std::lock_guard guard(countLock_);
        // Reset then read once: Known becomes true with the present counts, so TakeErrors reports
        // only later changes.
        counts_ = SerialErrorCounts {};
        ChangedErrors(fd, counts_);
    }
    return 0;
}

void SerialDevice::Close()
{
    // The exchange lets only one of two racing callers close the descriptor, and makes a second
    // Close do nothing.
    const int fd = fd_.exchange(-1);
    if (fd >= 0)
        CloseLocked(fd);
}

int SerialDevice::GetLine(SerialLine& line)
{
    termios t {};
    if (tcgetattr(fd_, &t) != 0)
        return DeviceErrorNumber(errno);
    // Only the output speed is read; SetLine always sets both the same.
    line.Baud = RateBaud(cfgetospeed(&t));
    switch (t.c_cflag & CSIZE) {
    case CS5:
        line.DataBits = 5;
        break;
    case CS6:
        line.DataBits = 6;
        break;
    case CS7:
        line.DataBits = 7;
        break;
    default:
        line.DataBits = 8;
        break;
    }
    // Parity as a number: 0 none, 1 odd, 2 even, 3 with CMSPAR and PARODD, 4 with CMSPAR alone;
    // SetLine maps back the same way.
    if (!(t.c_cflag & PARENB))
        line.Parity = 0;
    else if (t.c_cflag & CMSPAR)
        line.Parity = (t.c_cflag & PARODD) ? 3 : 4;
    else
        line.Parity = (t.c_cflag & PARODD) ? 1 : 2;
    line.StopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    line.RtsCts = (t.c_cflag & CRTSCTS) != 0;
    line.XonOutput = (t.c_iflag & IXON) != 0;
    line.XonInput = (t.c_iflag & IXOFF) != 0;
    line.XonChar = t.c_cc[VSTART];
    line.XoffChar = t.c_cc[VSTOP];
    return 0;
}

int SerialDevice::SetLine(const SerialLine& line)
{
    termios t {};
    if (tcgetattr(fd_, &t) != 0)
        return DeviceErrorNumber(errno);
    speed_t code;
    if (!RateCode(line.Baud, code))
        return EINVAL;
    cfsetispeed(&t, code);
    cfsetospeed(&t, code);
    static const tcflag_t sizes[] = { CS5, CS6, CS7, CS8 };
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // DataBits 7 gives index 2, CS7; anything outside 5 to 8 falls back to CS8.
    t.c_cflag |= sizes[line.DataBits >= 5 && line.DataBits <= 8 ? line.DataBits - 5 : 3];
    switch (line.Parity) {
    case 1:
        t.c_cflag |= PARENB | PARODD;
        break;
    case 2:
        t.c_cflag |= PARENB;
        break;
    case 3:
        t.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case 4:
        t.c_cflag |= PARENB | CMSPAR;
        break;
    // Any other Parity value leaves parity off, as the clear above left it.
    default:
        break;
    }
    // 2 or more means two stop bits, anything less one.
    if (line.StopBits >= 2)
        t.c_cflag |= CSTOPB;
    if (line.RtsCts)
        t.c_cflag |= CRTSCTS;
    // Only the two software flow flags change; the rest of c_iflag keeps what Open set.
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    if (line.XonOutput)
        t.c_iflag |= IXON;
    if (line.XonInput)
        t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = line.XonChar;
    t.c_cc[VSTOP] = line.XoffChar;
    if (tcsetattr(fd_, TCSANOW, &t) != 0)
        return DeviceErrorNumber(errno);
    return 0;
}

int SerialDevice::Read(uint8_t* buffer, int count)
{
    // Nothing is read for a zero or negative count.
    if (count <= 0)
        return 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, static_cast<std::size_t>(count));
        if (n >= 0)
            return static_cast<int>(n);
        if (errno == EINTR)
            continue;
        // Non-blocking: no bytes waiting reads as 0, the same as VMIN 0 gives.
        if (errno == EAGAIN)
            return 0;
        // Negative, so a failure can be told from an empty read.
        return -DeviceErrorNumber(errno);
    }
}

uint32_t SerialDevice::InQueue()
{
    int count = 0;
    // Bytes in the driver's input queue; a failed ask reads as none.
    if (ioctl(fd_, FIONREAD, &count) != 0 || count < 0)
        return 0;
    return static_cast<uint32_t>(count);
}

SerialWrite SerialDevice::Write(const uint8_t* data, std::size_t count, std::size_t& written,
    std::initializer_list<SerialEvent*> cancels, int& cancelledBy)
{
    written = 0;
    cancelledBy = -1;
    // fds[0] is the device and fds[i+1] the i-th cancel, in the order of the list, which the index
    // loop below relies on.
    std::vector<pollfd> fds { pollfd { fd_, POLLOUT, 0 } };
    for (SerialEvent* event : cancels)
        fds.push_back(pollfd { event->Fd(), POLLIN, 0 });
    while (written < count) {
        // Partial writes loop: of 100 bytes, 60 taken then EAGAIN means a poll, then the last 40.
        const ssize_t n = ::write(fd_, data + written, count - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 counts as failure, so the loop cannot spin.
        if (n == 0 || errno != EAGAIN)
            return SerialWrite::Failed;
        // The driver's queue is full: wait for room or a cancel.
        for (;;) {
            // No timeout: only room, a cancel or a device error ends the wait.
            if (poll(fds.data(), fds.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                return SerialWrite::Failed;
            }
            int index = 0;
            for (SerialEvent* event : cancels) {
                // A readable cancel another waiter took first does not end this write; written
                // still tells how much went out.
                if ((fds[static_cast<std::size_t>(index) + 1].revents & POLLIN) && event->TryTake()) {
                    cancelledBy = index;
                    return SerialWrite::Cancelled;
                }
                ++index;
            }
            // Cancels are looked at first, so a cancel wins when it and a device error come
            // together.
            if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL))
                return SerialWrite::Failed;
            if (fds[0].revents & POLLOUT)
                break;
        }
    }
    return SerialWrite::Done;
}

int SerialDevice::Purge(bool input, bool output)
{
    if (!input && !output)
        return 0;
    // Both queues, or just the one asked for.
    const int queue = input && output ? TCIOFLUSH : (input ? TCIFLUSH : TCOFLUSH);
    if (tcflush(fd_, queue) != 0)
        return DeviceErrorNumber(errno);
    return 0;
}

uint32_t SerialDevice::TakeErrors()
{
    if (!hasCounters_)
        return 0;
    // The same lock as Open, so a reset there and a look here never interleave.
    std::lock_guard guard(countLock_);
    return ChangedErrors(fd_, counts_);
}

uint8_t SerialDevice::ModemLines()
{
    if (!hasLines_)
        return 0;
    int bits = 0;
    if (ioctl(fd_, TIOCMGET, &bits) != 0)
        return 0;
    uint8_t lines = 0;
    if (bits & TIOCM_CTS)
        lines |= SerialLineCts;
    if (bits & TIOCM_DSR)
        lines |= SerialLineDsr;
    if (bits & TIOCM_RNG)
        lines |= SerialLineRing;
    if (bits & TIOCM_CAR)
        lines |= SerialLineDcd;
    return lines;
}

int SerialDevice::SetModemBit(int bit, bool on)
{
    // TIOCMBIS and TIOCMBIC take the bit by address.
    if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bit) == 0)
        return 0;
    // A port without modem control accepts the call as done.
    return NoModemLines(errno) ? 0 : DeviceErrorNumber(errno);
}

int SerialDevice::SetDtr(bool on)
{
    return SetModemBit(TIOCM_DTR, on);
}

int SerialDevice::SetRts(bool on)
{
    return SetModemBit(TIOCM_RTS, on);
}

int SerialDevice::SetBreak(bool on)
{
    // The break stays on until it is cleared by a call with false.
    if (ioctl(fd_, on ? TIOCSBRK : TIOCCBRK) == 0)
        return 0;
    return NoModemLines(errno) ? 0 : DeviceErrorNumber(errno);
}

// --- SerialEventWaiter -------------------------------------------------------

SerialEventWaiter::SerialEventWaiter(SerialDevice& device, SerialEvent& cancel)
    : device_(device)
    , cancel_(cancel)
    , epoll_(epoll_create1(EPOLL_CLOEXEC))
{
    // Failure leaves epoll_ at -1; every Wait then reports Failed.
    if (epoll_ < 0)
        return;
    // Edge-triggered: one report per arrival, so bytes left unread (a full
    // input ring) do not wake the waiter again and again.
    epoll_event deviceEvent {};
    deviceEvent.events = EPOLLIN | EPOLLPRI | EPOLLET;
    // Tags: 0 for the device, 1 for the cancel.
    deviceEvent.data.u32 = 0;
    epoll_event cancelEvent {};
    cancelEvent.events = EPOLLIN;
    cancelEvent.data.u32 = 1;
    if (epoll_ctl(epoll_, EPOLL_CTL_ADD, device_.Fd(), &deviceEvent) != 0
        || epoll_ctl(epoll_, EPOLL_CTL_ADD, cancel_.Fd(), &cancelEvent) != 0) {
        ::close(epoll_);
        epoll_ = -1;
        return;
    }
    // Lines are watched only where the device has them; the discarded first Changes records lines
    // and counts, so Wait compares with them.
    watchLines_ = device_.HasModemLines();
    Changes();
}

SerialEventWaiter::~SerialEventWaiter()
{
    if (epoll_ >= 0)
        ::close(epoll_);
}

uint32_t SerialEventWaiter::Changes()
{
    return watchLines_ ? LineChanges(device_, lines_, counts_) : 0;
}

SerialEventWaiter::Result SerialEventWaiter::Wait(uint32_t& events)
{
    events = 0;
    if (epoll_ < 0)
        return Result::Failed;
    for (;;) {
        epoll_event ready[2];
        // With lines, epoll wakes every 100 ms so line and counter changes are looked at even
        // without input; without lines it waits indefinitely.
        const int n = epoll_wait(epoll_, ready, 2, watchLines_ ? 100 : -1);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Result::Failed;
        }
        bool vanished = false;
        for (int i = 0; i < n; ++i) {
            // A cancel returns at once, whatever else the same wake reported.
            if (ready[i].data.u32 == 1)
                return Result::Cancelled;
            // Hang-up or error means the device has gone.
            if (ready[i].events & (EPOLLHUP | EPOLLERR))
                vanished = true;
            else if (ready[i].events & (EPOLLIN | EPOLLPRI))
                events |= SerialRxChar;
        }
        if (vanished)
            return Result::Vanished;
        // Also on a timeout; with nothing new the wait goes on.
        events |= Changes();
        if (events != 0)
            return Result::Events;
    }
}

// --- SerialInputWaiter -------------------------------------------------------

namespace
{

// Tags the device's entry; signals are tagged with their index, which never reaches it.
constexpr uint32_t DeviceTag = 0xFFFFFFFF;

} // namespace

SerialInputWaiter::SerialInputWaiter(SerialDevice& device, std::initializer_list<SerialEvent*> events)
    : signals_(events)
    , deviceFd_(device.Fd())
    , epoll_(epoll_create1(EPOLL_CLOEXEC))
{
    // Unlike SerialEventWaiter, a failure here throws.
    if (epoll_ < 0)
        throw std::runtime_error("Cannot wait for the serial device");
    for (std::size_t i = 0; i < signals_.size(); ++i) {
        epoll_event event {};
        event.events = EPOLLIN;
        // The index is the signal's rank: a lower index is preferred below.
        event.data.u32 = static_cast<uint32_t>(i);
        if (epoll_ctl(epoll_, EPOLL_CTL_ADD, signals_[i]->Fd(), &event) != 0) {
            ::close(epoll_);
            throw std::runtime_error("Cannot wait for the serial device");
        }
    }
    // Edge-triggered: one report per arrival, so bytes left unread (a full
    // input ring) do not wake the waiter again and again.
    epoll_event event {};
    event.events = EPOLLIN | EPOLLPRI | EPOLLET;
    event.data.u32 = DeviceTag;
    // A closed device (fd -1) or a failed add leaves a waiter for the signals alone.
    watching_ = deviceFd_ >= 0 && epoll_ctl(epoll_, EPOLL_CTL_ADD, deviceFd_, &event) == 0;
}

SerialInputWaiter::~SerialInputWaiter()
{
    ::close(epoll_);
}

SerialInputWaiter::Result SerialInputWaiter::Wait(int timeoutMs)
{
    Result result;
    const long long start = SteadyNowMs();
    // Room for every signal and the device at once.
    std::vector<epoll_event> ready(signals_.size() + 1);
    for (;;) {
        const int n
            = epoll_wait(epoll_, ready.data(), static_cast<int>(ready.size()), RemainingMs(timeoutMs, start));
        if (n < 0 && errno != EINTR)
            return result;
        // signals_.size() stands for no signal ready.
        std::size_t lowest = signals_.size();
        for (int i = 0; i < n; ++i) {
            const epoll_event& event = ready[static_cast<std::size_t>(i)];
            if (event.data.u32 != DeviceTag) {
                lowest = std::min<std::size_t>(lowest, event.data.u32);
            } else if (event.events & (EPOLLHUP | EPOLLERR)) {
                result.Vanished = true;
                // The device is dropped after a hang-up so later waits do not report it again.
                epoll_ctl(epoll_, EPOLL_CTL_DEL, deviceFd_, nullptr);
                watching_ = false;
            } else {
                result.Input = true;
            }
        }
        // Another waiter may have taken an auto-reset signal first; the
        // signals are level-triggered, so one set later reports again.
        for (std::size_t i = lowest; i < signals_.size(); ++i) {
            // From the lowest ready index up: with 1 and 3 ready and 1 already taken elsewhere,
            // IsSet is false for 1 and 3 is tried.
            if (signals_[i]->IsSet() && signals_[i]->TryTake()) {
                result.Signal = static_cast<int>(i);
                break;
            }
        }
        // Input and a signal can come back together in one result.
        if (result.Signal >= 0 || result.Input || result.Vanished)
            return result;
        // With a time limit, running out returns the empty result; a negative timeoutMs waits on.
        if (timeoutMs >= 0 && RemainingMs(timeoutMs, start) == 0)
            return result;
    }
}

// --- SerialLineWaiter --------------------------------------------------------

SerialLineWaiter::SerialLineWaiter(SerialDevice& device, std::initializer_list<SerialEvent*> cancels)
    : device_(device)
    , cancels_(cancels)
{
    if (device_.HasModemLines()) {
        // Whether the driver can wait for the lines shows only by trying:
        // the first wait finds out.
        mode_ = Mode::Driver;
        // Installed before any Interrupt, so the signal never meets its default action, which for
        // a real-time signal ends the process.
        InterruptSignal();
    }
    // Records the lines and counts Wait compares with.
    LineChanges(device_, lines_, counts_);
}

bool SerialLineWaiter::Cancelled()
{
    // IsSet only looks, so the cancel stays set for whoever takes it.
    for (SerialEvent* cancel : cancels_)
        if (cancel->IsSet())
            return true;
    return false;
}

uint32_t SerialLineWaiter::Changes()
{
    return LineChanges(device_, lines_, counts_);
}

void SerialLineWaiter::Interrupt(unsigned long thread)
{
    // thread is the pthread_t of the thread blocked in Wait; the signal ends TIOCMIWAIT with EINTR
    // and Wait checks its cancels again.
    pthread_kill(static_cast<pthread_t>(thread), InterruptSignal());
}

SerialLineWaiter::Result SerialLineWaiter::Wait(uint32_t& events)
{
    events = 0;
    std::vector<pollfd> fds;
    for (SerialEvent* cancel : cancels_)
        fds.push_back(pollfd { cancel->Fd(), POLLIN, 0 });
    for (;;) {
        if (Cancelled())
            return Result::Cancelled;
        if (mode_ == Mode::Driver) {
            // Blocks in the driver until CTS, DSR, carrier or ring changes.
            if (ioctl(device_.Fd(), TIOCMIWAIT, TIOCM_CTS | TIOCM_DSR | TIOCM_CD | TIOCM_RNG) == 0) {
                events = Changes();
                if (events != 0)
                    return Result::Events;
                // A wake with nothing changed since the last look, such as a line that flipped and
                // back, waits again.
                continue;
            }
            const int error = errno;
            if (error == EINTR)
                continue;
            // EIO or ENODEV: the device has gone.
            if (error == EIO || error == ENODEV)
                return Result::Vanished;
            // The driver cannot wait for the lines: they are looked at.
            mode_ = Mode::Polled;
            continue;
        }
        // Polled mode looks every 100 ms; in any other mode only a cancel ends this wait.
        const int ready = poll(fds.data(), fds.size(), mode_ == Mode::Polled ? 100 : -1);
        if (ready < 0 && errno != EINTR)
            return Result::Failed;
        if (ready > 0)
            continue; // a cancel: reported at the top
        if (mode_ == Mode::Polled) {
            events = Changes();
            if (events != 0)
                return Result::Events;
        }
    }
}

} // namespace platform
