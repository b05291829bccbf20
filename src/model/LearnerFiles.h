#pragma once

#include "core/LoadResult.h"

// A learner's files beside the word status: the answer history and the read-along stars. Their
// readers skip damaged lines; here that damage becomes a fault of the file, so that it is kept,
// told and named like any other, and the file is then written again without it.
namespace LearnerFiles {

// How the learner's answer history reads; the number of damaged lines is its fault.
LoadResult CheckHistory(qint16 userID);
LoadResult CheckReadAlong(qint16 userID);
// Notes the damage of both files (ModuleDB2::NoteDamagedFile) and, once a copy holds a damaged
// file's bytes, writes it again with what could be read.
void KeepAndMend(qint16 userID);

} // namespace LearnerFiles
