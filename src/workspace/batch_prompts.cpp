/*
 * Starts programs through startWatchedProgram, giving it this run's log and owner.
 */
#include "workspace/batch_prompts.h"

#include "patch/emulator_launch.h"

bool BatchPrompts::startProgram(const QString& program, const QStringList& args) {
    return startWatchedProgram(log_, owner_, program, args);
}
