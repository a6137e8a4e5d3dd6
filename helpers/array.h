#pragma once
// List helpers.
#include "platform/sys/usual.h"

// A deep copy of a nested list that keeps its sharing: a list that occurs several times in the
// source occurs as one shared copy in the result, and a list that contains itself is copied with
// the same cycle. Elements that are not lists (objects too) are copied as the values they are.
// A value that is no list gives NIL.
USUAL ACLONE2(const USUAL& aSource);
ARRAY ACLONE2(const ARRAY& aSource);
