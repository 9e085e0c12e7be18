#pragma once
#include <QString>

namespace orv {

// Where the workstation's files live. The three base folders come from the platform (the
// user's documents folder, the folder programs are installed under, and the folder this
// program runs from); tests set them to temporary folders.
struct PathRoots {
    QString documents;   // the user's documents folder
    QString programs;    // the programs folder; the standard installation is <programs>/orv3
    QString program;     // the folder the running program was started from

    static PathRoots fromPlatform();
};

class Paths {
public:
    explicit Paths(PathRoots roots = PathRoots::fromPlatform()) : m_roots(std::move(roots)) {}

    // 5 = the user's documents, 38 = the programs folder; any other number is no folder.
    QString SpecialFolderPath(int folder) const;
    QString MyDocumentsPath() const { return SpecialFolderPath(5); }
    QString ProgramFilesPath() const { return SpecialFolderPath(38); }
    QString path_to_prog() const { return m_roots.program; }

    // The data folder: <documents>/ORV3DataBase for the standard installation, otherwise a
    // mirror of the program folder under <documents>/ORV3DataBase/CustomPath, so that every
    // installation elsewhere gets a data folder of its own. Never ends with a separator.
    QString DefaultPath() const;

    // A file or folder name inside the data folder.
    QString dataFile(const QString& name) const;

    const PathRoots& roots() const { return m_roots; }

private:
    PathRoots m_roots;
};

// The path up to and including its last separator; "" for a bare file name.
QString path_without_name(const QString& path);

} // namespace orv
