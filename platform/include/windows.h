// The device's core API (files, registry, resources, GDI, windows), our own emulation of it.
#pragma once

#include "win/errors.h"
#include "win/languages.h"
#include "win/messages.h"
#include "win/styles.h"
#include "win/user.h"

#ifndef RC_INVOKED
#include "win/gdi.h"
#include "win/kernel.h"
#include "win/registry.h"
#include "win/resource_api.h"
#include "win/types.h"
#endif
