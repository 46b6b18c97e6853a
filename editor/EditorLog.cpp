/*
 * Defines the editor's logging category, which shows warnings and above by default.
 */
#include "editor/EditorLog.h"

Q_LOGGING_CATEGORY(lcEditor, "reelhue.editor", QtWarningMsg)
