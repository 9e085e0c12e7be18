#pragma once
#include <QString>

namespace orv {

class Paths;
class Workstation;

// Where the workstation keeps its secrets (the server password of its connections, the FTP
// password, the services' keys): out of its data folder, so that a copy of the folder holds
// none of them. In the desktop's secret store (the Secret Service, through libsecret) when the
// user's session has one; otherwise sealed (libsodium's secret box) under a key of the user's
// own, kept in the user's configuration folder and readable by the user alone. A parameter
// holds only the secret's kept form: the keyring's reference to it, or the sealed text. Nothing
// here logs or shows a secret.

// The kept form of a secret, to store in its place: "orv-keyring:<id>" or "orv-sealed:<text>";
// "" for an empty secret. `label` names it in the desktop's keyring. The form the secret had
// before (`replacing`), when it was kept in the keyring, is let go there. Raises when the secret
// can be kept nowhere.
QString keepSecret(Workstation& workstation, const QString& label, const QString& secret, const QString& replacing = QString());

// Whether a stored text is a kept form (of this program), as opposed to a text an older
// program stored in its own way.
bool isKeptSecret(const QString& stored);

// The secret of a kept form; "" when it cannot be had here: the keyring or the key that holds
// it is not this user's (a copy of the data folder elsewhere), or the desktop's secret store
// is not there now.
QString keptSecret(Workstation& workstation, const QString& stored);

// Lets a kept form's secret go (its keyring item is removed); nothing for other texts.
void forgetSecret(Workstation& workstation, const QString& stored);

// The file of the user's own sealing key, in the user's configuration folder.
QString sealingKeyFile(const Paths& paths);

} // namespace orv
