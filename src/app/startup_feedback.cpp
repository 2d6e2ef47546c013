/*
 * Sends the message that ends a launcher's waiting state on X11. endStartupFeedback leaves early
 * without an id or an X11 connection; otherwise atom looks up the two message types, removeMessage
 * quotes the id, and the text goes to the root window in pieces.
 */
#include "startup_feedback.h"

#include <QGuiApplication>

#if defined(QUORVEL_HAVE_XCB)
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // The 0 lets the server create a name it does not know yet. A failed request gives no reply
    // and ends as XCB_ATOM_NONE, on which the caller sends nothing.
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

// The message as the startup-notification protocol quotes a value.
QByteArray removeMessage(const QByteArray& id) {
    QByteArray quoted = id;
    // Backslashes come first: done second, they would double the ones just put before the quotes.
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return "remove: ID=\"" + quoted + "\"";
}

} // namespace

void endStartupFeedback(const QByteArray& id) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (id.isEmpty() || !x11 || !x11->connection()) return;
    xcb_connection_t* c = x11->connection();
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t begin = atom(c, "_NET_STARTUP_INFO_BEGIN"),
                     more = atom(c, "_NET_STARTUP_INFO");
    if (!screen || begin == XCB_ATOM_NONE || more == XCB_ATOM_NONE) return;
    // The messages name a window of the sender: a hidden one, made for them.
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, -100, -100, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screen->root_visual, 0, nullptr);
    const QByteArray message = removeMessage(id) + '\0'; // the terminating zero is sent too
    // A format 8 client message carries 20 bytes. A plain 30-character id makes 44 bytes with the
    // zero, sent as 20, 20 and 4; e{} keeps the unused bytes zero.
    for (qsizetype at = 0; at < message.size(); at += 20) {
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 8;
        e.window = window;
        e.type = at == 0 ? begin : more;
        std::memcpy(e.data.data8, message.constData() + at,
                    size_t(std::min<qsizetype>(20, message.size() - at)));
        xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                       reinterpret_cast<const char*>(&e));
    }
    xcb_destroy_window(c, window);
    // xcb buffers its requests, and main returns soon after this call, so they are pushed out
    // here.
    xcb_flush(c);
}

#else

void endStartupFeedback(const QByteArray&) {}

#endif
