// settings: the records that outlive a run (general options, answer mask, graph options, the
// first-run flag, the variable store) and the expression log, each read from and written to its
// line file under bin/. Loading a file that cannot be opened returns false and leaves the record
// as it was; a record reads only the lines it uses, the log at most kMaxLogItems items. Saving
// replaces the file atomically or throws FileWriteError. The four settings records are each a
// table of fields (setting_fields.h), one row per line, that loading, saving and the options
// dialogs all go through: a new field is its member and one row.
#pragma once

#include "settings/data_files.h"
#include "settings/expression_log.h"
#include "settings/general_settings.h"
#include "settings/graph_settings.h"
#include "settings/mask_settings.h"
#include "settings/other_settings.h"
#include "settings/variable_store.h"
