#pragma once
#include <QString>

namespace orv {

// Where the workstation's files live. The base folders come from the platform (the user's
// documents folder, the folder programs are installed under, the folder this program runs
// from, and the user's configuration folder); tests set them to temporary folders.
struct PathRoots {
    QString documents;   // the user's documents folder
    QString programs;    // the programs folder; the standard installation is <programs>/orv3
    QString program;     // the folder the running program was started from
    // The user's own configuration folder ($XDG_CONFIG_HOME, ~/.config); empty: ".config" in
    // the documents folder, as ~/.config stands beside ~/Documents. Never the data folder.
    QString configuration;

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

    // The program's folder within the user's configuration folder, outside the data folder:
    // what a copy of the data folder must not carry. Never ends with a separator.
    QString configurationFolder() const;

    const PathRoots& roots() const { return m_roots; }

private:
    PathRoots m_roots;
};

// The path up to and including its last separator; "" for a bare file name.
QString path_without_name(const QString& path);

} // namespace orv
