/*
 * Reads and changes the window manager's view of the X display over an xcb connection of its own,
 * which the constructor opens and the destructor closes. Most queries name a property through
 * Atom, which interns the name. PropertyValues then fetches that property from the root or a
 * client window as 32-bit values, which give the stacking list, the transient owner, the client
 * leader, the window state and the Motif hints. Activate, minimise and close are client messages
 * sent to the root for the window manager to carry out. PropertyValues and the methods that send
 * requests or read geometry check connection_ first and give empty or zero results without it.
 */
#include "XWindowStack.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace kvtest
{

XWindowStack::XWindowStack()
{
    // Passing nullptr as the display name makes xcb use $DISPLAY.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // A failed connection is still a connection object that must be disconnected. connection_
    // stays null, so Connected() reports false and the guarded methods return early.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    connection_ = c;
    // Takes the first screen listed in the server setup, because no screen number is asked for
    // from xcb_connect.
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

XWindowStack::~XWindowStack()
{
    if (connection_)
        xcb_disconnect(connection_);
}

uint32_t XWindowStack::Atom(const char* name)
{
    // only_if_exists is 0, so the server creates the atom when the name is new. A missing reply
    // gives 0, and PropertyValues and Frame treat 0 as no property.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_,
        xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const uint32_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
}

namespace
{

// Fetches up to 4096 32-bit units of `property`. It returns them only when the property's format
// is 32, so a property stored as 8- or 16-bit data gives an empty vector.
std::vector<uint32_t> PropertyValues(xcb_connection_t* c, uint32_t window, uint32_t property, uint32_t type)
{
    std::vector<uint32_t> values;
    if (!c || property == 0)
        return values;
    xcb_get_property_reply_t* reply
        = xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr);
    if (reply && reply->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // xcb_get_property_value_length counts bytes, so a four-value property of 16 bytes gives
        // four elements.
        values.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    // free is called even when the reply is null, so every path releases the reply exactly once.
    std::free(reply);
    return values;
}

} // namespace

std::vector<uint32_t> XWindowStack::WindowsOf(uint32_t window, uint32_t property)
{
    // XCB_ATOM_WINDOW as the requested type makes the server return no value when the property has
    // another type, so only window lists come back.
    return PropertyValues(connection_, window, property, XCB_ATOM_WINDOW);
}

std::vector<uint32_t> XWindowStack::Values(uint32_t window, uint32_t property)
{
    return PropertyValues(connection_, window, property, XCB_GET_PROPERTY_TYPE_ANY);
}

bool XWindowStack::WindowManagerRunning()
{
    // The property is only checked for a value; the window it names is not looked at further.
    return !WindowsOf(root_, Atom("_NET_SUPPORTING_WM_CHECK")).empty();
}

std::vector<uint32_t> XWindowStack::Stacking()
{
    return WindowsOf(root_, Atom("_NET_CLIENT_LIST_STACKING"));
}

uint32_t XWindowStack::TransientFor(uint32_t window)
{
    // WM_TRANSIENT_FOR holds a single window; an empty result means the window is transient for
    // none, reported as 0.
    const std::vector<uint32_t> owner = WindowsOf(window, XCB_ATOM_WM_TRANSIENT_FOR);
    return owner.empty() ? 0 : owner.front();
}

uint32_t XWindowStack::ClientLeader(uint32_t window)
{
    const std::vector<uint32_t> leader = WindowsOf(window, Atom("WM_CLIENT_LEADER"));
    return leader.empty() ? 0 : leader.front();
}

bool XWindowStack::Managed(uint32_t window)
{
    const std::vector<uint32_t> stack = Stacking();
    // Fetches the whole stacking list again on each call, so the answer reflects the window
    // manager's state at that moment.
    return std::find(stack.begin(), stack.end(), window) != stack.end();
}

uint32_t XWindowStack::InputFocus()
{
    if (!connection_)
        return 0;
    xcb_get_input_focus_reply_t* reply
        = xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr);
    const uint32_t focus = reply ? reply->focus : 0;
    std::free(reply);
    return focus;
}

bool XWindowStack::Iconic(uint32_t window)
{
    // In WM_STATE the first value is the state, and 3 is IconicState under ICCCM. Values is used
    // because WM_STATE has its own type rather than WINDOW.
    constexpr uint32_t kIconicState = 3;
    const std::vector<uint32_t> state = Values(window, Atom("WM_STATE"));
    return !state.empty() && state.front() == kIconicState;
}

namespace
{

void SendToWindowManager(xcb_connection_t* c, uint32_t root, uint32_t window, uint32_t type, uint32_t value)
{
    // Zero-initialising the event leaves data32[1..4] at 0.
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = type;
    event.data.data32[0] = value;
    // EWMH requires messages to the window manager to go to the root with both substructure masks
    // and propagate off. The `window` field names the client the message is about.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    // Flushes so the message reaches the server before the caller goes on to wait for its effect.
    xcb_flush(c);
}

} // namespace

void XWindowStack::AskToActivate(uint32_t window)
{
    // Source indication 2 marks the request as coming from a pager or task bar, which window
    // managers generally honour without focus-stealing checks.
    constexpr uint32_t kFromAPager = 2;
    if (connection_)
        SendToWindowManager(connection_, root_, window, Atom("_NET_ACTIVE_WINDOW"), kFromAPager);
}

void XWindowStack::AskToMinimise(uint32_t window)
{
    constexpr uint32_t kIconicState = 3;
    if (connection_)
        SendToWindowManager(connection_, root_, window, Atom("WM_CHANGE_STATE"), kIconicState);
}

void XWindowStack::AskToClose(uint32_t window)
{
    if (connection_)
        SendToWindowManager(connection_, root_, window, Atom("_NET_CLOSE_WINDOW"), XCB_CURRENT_TIME);
}

uint32_t XWindowStack::MotifFunctions(uint32_t window)
{
    // Bit 0 of the first hint value says whether the second value, the functions field, is set.
    constexpr uint32_t kMwmHintsFunctions = 1;
    const std::vector<uint32_t> hints = Values(window, Atom("_MOTIF_WM_HINTS"));
    // A window without hints, with fewer than two values or with the functions flag clear gets
    // kMwmFuncAll, so callers can treat it as allowing everything.
    if (hints.size() < 2 || !(hints[0] & kMwmHintsFunctions))
        return kMwmFuncAll;
    return hints[1];
}

bool XWindowStack::Above(uint32_t upper, uint32_t lower)
{
    const std::vector<uint32_t> stack = Stacking();
    const auto u = std::find(stack.begin(), stack.end(), upper);
    const auto l = std::find(stack.begin(), stack.end(), lower);
    // The list is bottom first, so a later position means higher. Stack {A, B, C} gives Above(C,
    // A) true and Above(A, C) false; an unmanaged window makes it false either way.
    return u != stack.end() && l != stack.end() && u > l;
}

XRect XWindowStack::Screen()
{
    XRect screen;
    if (!connection_)
        return screen;
    xcb_get_geometry_reply_t* reply
        = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr);
    // A missing reply leaves the zero rectangle from the default members.
    if (reply)
        screen = { 0, 0, reply->width, reply->height };
    std::free(reply);
    return screen;
}

XRect XWindowStack::WorkArea()
{
    // _NET_WORKAREA holds x, y, width and height for each desktop in turn, so the first four
    // values describe the first desktop.
    const std::vector<uint32_t> area = Values(root_, Atom("_NET_WORKAREA"));
    if (area.size() < 4)
        return Screen();
    return { static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
        static_cast<int>(area[3]) };
}

void XWindowStack::ReserveLeftStrip(uint32_t window, int width)
{
    if (!connection_)
        return;
    // A negative width converts to a large unsigned value here.
    const uint32_t strut[4] = { static_cast<uint32_t>(width), 0, 0, 0 }; // left, right, top, bottom
    // REPLACE overwrites any strut the window already has; 4 values of format 32 match the array.
    xcb_change_property(
        connection_, XCB_PROP_MODE_REPLACE, window, Atom("_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, strut);
    xcb_flush(connection_);
}

XRect XWindowStack::Frame(uint32_t window)
{
    XRect frame;
    const uint32_t extentsAtom = Atom("_NET_FRAME_EXTENTS");
    if (!connection_ || extentsAtom == 0)
        return frame;
    // The three requests are issued before any reply is read, so they travel to the server
    // together.
    xcb_get_property_reply_t* extents = xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, extentsAtom, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    xcb_get_geometry_reply_t* size
        = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr);
    // Requires exactly four 32-bit extents (16 bytes) and both geometry replies; otherwise the
    // frame stays empty.
    if (extents && extents->format == 32 && xcb_get_property_value_length(extents) == 16 && size && at) {
        // left, right, top, bottom
        const auto* e = static_cast<const uint32_t*>(xcb_get_property_value(extents));
        const int left = static_cast<int>(e[0]);
        const int right = static_cast<int>(e[1]);
        const int top = static_cast<int>(e[2]);
        const int bottom = static_cast<int>(e[3]);
        // The frame starts left and top of the client's root position and is wider and taller by
        // the extents. A window at (100, 50), 400 x 300, with extents 5, 5, 30, 5 gives (95, 20),
        // 410 x 335.
        frame
            = { at->dst_x - left, at->dst_y - top, size->width + left + right, size->height + top + bottom };
    }
    std::free(extents);
    std::free(size);
    std::free(at);
    return frame;
}

bool XWindowStack::Maximised(uint32_t window)
{
    const std::vector<uint32_t> states = Values(window, Atom("_NET_WM_STATE"));
    auto has = [&states](uint32_t atom) {
        // The atom != 0 check keeps a failed Atom lookup from counting as present.
        return atom != 0 && std::find(states.begin(), states.end(), atom) != states.end();
    };
    // Needs both the vertical and the horizontal state, so a window maximised one way only is
    // false.
    return has(Atom("_NET_WM_STATE_MAXIMIZED_VERT")) && has(Atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

} // namespace kvtest
