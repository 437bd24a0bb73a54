#pragma once
// The message pump: SDL events turned into the window messages the game's window procedure handles, with
// Windows' message numbers and virtual-key codes so that everything above this layer keeps them.
#include <cstdint>

namespace platform {

enum MessageId : uint32_t {
  MSG_NONE = 0,
  MSG_DESTROY = 0x0002,
  MSG_ACTIVATE = 0x0006,  // wParam 0 inactive, 1 active
  MSG_SETFOCUS = 0x0007,
  MSG_KILLFOCUS = 0x0008,
  MSG_PAINT = 0x000F,       // the window was uncovered: what it showed must be drawn again
  MSG_SHOWWINDOW = 0x0018,  // wParam 1 shown again, 0 hidden (unmapped or iconified)
  MSG_CLOSE = 0x0010,
  MSG_KEYDOWN = 0x0100,  // wParam virtual key; lParam the UTF-16 unit the keyboard layout typed (0: none)
  MSG_KEYUP = 0x0101,
  MSG_MOUSEMOVE = 0x0200,  // lParam: x in the low word, y in the high word (window pixels)
  MSG_LBUTTONDOWN = 0x0201,
  MSG_LBUTTONUP = 0x0202,
  MSG_LBUTTONDBLCLK = 0x0203,
  MSG_RBUTTONDOWN = 0x0204,
  MSG_RBUTTONUP = 0x0205,
  MSG_MBUTTONDOWN = 0x0207,
  MSG_MBUTTONUP = 0x0208,
};

struct Message {
  uint32_t message = MSG_NONE;
  uintptr_t wParam = 0;
  intptr_t lParam = 0;
};

// Sets up the event side of SDL once the window is open: Unicode translation and key repeat on.
void EnableKeyboardInput();

// Takes the next message, translating SDL events as they are pulled from SDL's queue (one event may give
// several messages, e.g. a focus loss gives an activate and a kill-focus). False when none is pending.
bool PeekMessage(Message& out);

// Waits until a message is pending or timeoutMs have passed, without using the processor meanwhile: on the
// display connection when there is one (an event wakes it at once), else in short sleeps that look at SDL's
// queue. True when a message may be pending (the caller takes it with PeekMessage). WakeMessageWait ends the
// wait early.
bool WaitForMessage(uint32_t timeoutMs);

// What a key types with Caps Lock seen as off: the window system applies Caps Lock to letters, but the game's
// text fields take only Shift (and AltGr, already in typed) into account, so a letter comes back in the case
// Shift alone gives it. Anything without two cases is returned as it is.
wchar_t TypedWithoutCapsLock(wchar_t typed, bool shift);

// Tests run the real loop on a clock of their own (SetClockSource): while `pass` is set, a WaitForMessage that
// finds nothing pending calls pass(timeoutMs) at once, which moves that clock on by the whole wait, instead of
// waiting for real. nullptr waits for real again.
using WaitPasser = void (*)(uint32_t ms);
void SetWaitPasser(WaitPasser pass);

// Forgets the keyboard-focus changes SDL has not handed over yet. A window of the game's own (a message box)
// takes the focus while it is open and gives it back when closed; the game waited for it and took no
// message meanwhile, so the loss would reach it only after the box had closed and count as the player
// switching to another program: the game would pause and minimise itself under the answered box.
void DropPendingFocusChanges();

// Ends a WaitForMessage under way on another thread (or the next one, if none is), e.g. because the game was
// told to quit. Safe from any thread and from a signal handler.
void WakeMessageWait();

// Windows' virtual-key code for an SDL key (SDLKey value), 0 for keys the game never sees. Sign keys
// without a code of their own in the table share kOtherSignKey.
constexpr int kOtherSignKey = 223;
int VirtualKeyFromSdl(int sdlKey);

}  // namespace platform
