#pragma once
// `quorvel --help`: the command line and where the program keeps its files.
#include <QString>

QString appUsage();
