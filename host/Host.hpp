// The reference host in one include: loading plug-ins, driving effects,
// worlds, accounting and the host's GL context.
#pragma once

#include "host/Application.hpp"
#include "host/CommandRecord.hpp"
#include "host/Effect.hpp"
#include "host/FailureInjection.hpp"
#include "host/HostError.hpp"
#include "host/HostGLContext.hpp"
#include "host/ParamModel.hpp"
#include "host/PluginCatalog.hpp"
#include "host/PluginLibrary.hpp"
#include "host/CommandTime.hpp"
#include "host/World.hpp"
#include "host/WorldResample.hpp"
