/*
 * Hands a callable to the application object as a queued invocation, so its event loop runs it
 * later.
 */
#include "platform/sys/main_thread.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace sys {

bool PostToMainThread(std::function<void()> work) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr || !work) return false;
  QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
  return true;
}

}  // namespace sys
