#pragma once
// Messages, window procedures, timers and the event pump.
//
// SendMessageA calls the window's procedure at once and returns its result (a synchronous call
// of the object's DISPATCH for windows of the GUI class library). PostMessageA queues the
// message; it is delivered from the event loop, in the order posted, and only while the window
// still exists. Window timers are per (window, id): SetTimer with an id that runs restarts it
// with the new interval; its ticks arrive as WM_TIMER (wParam the id), at most one pending per
// timer; KillTimer also drops a pending tick.
//
// Thread timers (SetTimer without a window) belong to the GUI thread and are run by its event
// loop: each is known by an id of its own, which SetTimer returns (an id given with no window
// restarts that thread timer when it runs, otherwise a new id is made); each tick calls the
// timer's procedure with no window, WM_TIMER, the id and the tick count. A window timer with a
// procedure calls the procedure instead of sending WM_TIMER to the window.
#include <cstdint>
#include <functional>

#include "platform/user/types.h"

namespace user {

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The platform's own handling of a message: WM_ERASEBKGND fills with the class background,
// WM_PAINT validates, WM_CLOSE destroys the window, WM_NCHITTEST answers HTCLIENT,
// WM_SETTEXT / WM_GETTEXT keep the window text, WM_SETFONT / WM_GETFONT the window font.
LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The window whose message is being handled right now, and the message (null / 0 outside).
HWND CurrentMessageWindow();

using TIMERPROC = void (*)(HWND hwnd, UINT msg, uintptr_t id, DWORD time);
// 0 when the timer could not be made (a window that does not exist, a thread timer without a
// procedure, a call off the GUI thread).
UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, TIMERPROC proc = nullptr);
BOOL KillTimer(HWND hwnd, UINT id);
// Whether the window has a timer of that id.
BOOL HasTimer(HWND hwnd, UINT id);

// Lets the pending window events run once and returns.
void PumpEvents();
// Runs the event loop for the given time (timers tick, posted messages arrive), then returns.
void RunEventsFor(int milliseconds);
// Runs the event loop until the condition holds or the time is up; returns the condition.
bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMilliseconds);
// Runs a nested event loop until QuitModalLoop is called for the same loop id (a modal dialog).
void RunModalLoop(int loopId);
void QuitModalLoop(int loopId);
// A modal loop ends before it reads the input that comes after it was told to end; the code after
// the modal call runs first and that input follows (a click right after a question was answered
// reaches its window once the code that asked has gone on). HoldInput is called where a modal
// loop is told to end; from then on the user's input to the windows is held, and once the modal
// call has returned HandOnHeldInput lets it follow, in its order, after what the caller does next.
void HoldInput();
void HandOnHeldInput();
// Makes the application object (a widget application) when there is none yet. The program's
// APP calls it first thing; everything else makes it on demand.
void InitApplication(int& argc, char** argv);
// Whether the calling thread is the GUI thread (the one the application object lives on).
bool IsGuiThread();

// ---- the thread's message queue, for loops of their own (an interactive drawing's pump)
//
// Posted messages wait in the thread's queue until the event loop or GetMessageA takes them.
// The window system's events and the timers' ticks cannot be looked at without running them:
// PeekMessageA reports them as one WM_NULL message (no window) when the events have not run for
// EVENTS_POLL_MS, and GetMessageA runs them once when it takes that message. So a loop that
// peeks and fetches until nothing is pending serves every window within a few milliseconds, and
// a peek that finds nothing costs no more than a look at the clock.
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
};
constexpr UINT PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001;
constexpr int EVENTS_POLL_MS = 2;
// The next message without waiting; FALSE when nothing is pending. Only the whole queue is looked
// at (no window, no message range: pass null and 0, 0). PM_REMOVE takes the message as GetMessageA
// does (a WM_QUIT is then consumed).
BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove);
// Takes the next message, waiting for one when nothing is pending; 0 for WM_QUIT (which is then
// consumed), otherwise TRUE. The WM_NULL of the window system's events has run them already.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Key messages are translated by the window system itself here: nothing to add.
BOOL TranslateMessage(const MSG* msg);
// Delivers a posted message to its window's procedure (only while the window exists).
LRESULT DispatchMessageA(const MSG* msg);
// Posts WM_QUIT with the exit code: every loop that looks at the queue sees it until it is taken
// (GetMessageA) or the application's main loop has ended; the quit handler (the application
// object's orderly end of its main loop) runs from the event loop.
void PostQuitMessage(int exitCode);
// Whether a WM_QUIT is pending, and its exit code.
bool QuitPending(int* exitCode = nullptr);
// Forgets a pending WM_QUIT (the application's main loop has ended).
void ClearQuitMessage();
// The orderly end of the application's main loop, called with the exit code (null: none).
void SetQuitHandler(void (*handler)(int exitCode));

}  // namespace user
