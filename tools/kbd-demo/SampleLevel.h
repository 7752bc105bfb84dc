#pragma once
// A sample keyboard level: the keys a fresh level 1 holds, a key of every shape, colours, a
// long caption and a picture.
#include "programming/framework/KbdEditRequest.h"

KbdEditRequest SampleLevel();
