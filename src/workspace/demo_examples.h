#pragma once
#include <QString>

// Example patch files made from the demo ROM of "Tumbo 2" (dir/demo, config in
// dir/config) into dir/help/examples, with a README.txt that says what each
// holds. Each file is written whole or not at all; on failure *error says why.
bool writeExamples(const QString& dir, QString* error = nullptr);
