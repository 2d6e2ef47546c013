#pragma once
// Where "Patch All" writes: "<game> Patched.gb" in the program folder, unless
// that is the opened ROM (a patched ROM opened again), which is never written.
// Then the user chooses another name, and later builds of the same ROM use it.
#include <QString>
#include <functional>

class BuildService;
class Document;

class PatchTarget {
public:
    PatchTarget(Document& document, BuildService& build) : doc_(document), build_(build) {}

    // The file the next build writes; empty when a name must be chosen first.
    QString file() const;
    // What the save dialog proposes: "<game> Patched (2).gb" beside the default.
    QString proposedName() const;

    // Builds into file(), asking `choose` (proposed name -> chosen path, empty
    // when cancelled) when there is none. False when cancelled or the build failed.
    bool build(const std::function<QString(const QString& proposed)>& choose);

private:
    Document& doc_;
    BuildService& build_;
    QString chosenFor_; // the ROM the chosen name belongs to
    QString chosen_;
};
