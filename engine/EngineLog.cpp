/*
 * Defines the engine's logging category; warnings and above show by default.
 */
#include "engine/EngineLog.h"

Q_LOGGING_CATEGORY(lcEngine, "reelhue.engine", QtWarningMsg)
