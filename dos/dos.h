// The DOS layer as a whole, for programs that use most of it.
#pragma once

#include "dos/directory_search.h"
#include "dos/directory_services.h"
#include "dos/dos_error.h"
#include "dos/dos_file.h"
#include "dos/dos_names.h"
#include "dos/dos_path.h"
#include "dos/dos_state.h"
#include "dos/dos_time.h"
#include "dos/environment.h"
#include "dos/exec.h"
#include "dos/text_file.h"
#include "dos/wildcard.h"
