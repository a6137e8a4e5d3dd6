#pragma once
// The window layer of the platform in one include: windows and messages, painting, input,
// system figures and dialog templates, in namespace user.
#include "platform/user/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/types.h"
#include "platform/user/window.h"
