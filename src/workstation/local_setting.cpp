#include "workstation/local_setting.h"

#include "workstation/local_params.h"
#include "workstation/workstation.h"

namespace orv::setting {

QString folderDefault(const Workstation& workstation, Default from)
{
    switch (from) {
    case Default::DataFolder:
        return workstation.DefaultPath();
    case Default::ReportFolder:
        return workstation.DefaultPath() + QStringLiteral("/Reports3");
    case Default::DocumentsFolder:
        return workstation.paths().MyDocumentsPath() + QStringLiteral("/ORV3DataBase");
    case Default::ProgramFolder:
        return workstation.paths().path_to_prog();
    case Default::Fixed:
    case Default::ByReader:
        break;
    }
    return {};
}

QVariant storedLocal(Workstation& workstation, const QString& name, const QVariant& fallback, Default from)
{
    switch (from) {
    case Default::Fixed:
        return GetLocalParam(workstation, name, fallback);
    case Default::ByReader:
        return GetLocalParam(workstation, name, QVariant());
    default:
        return GetLocalParam(workstation, name, folderDefault(workstation, from));
    }
}

void storeLocal(Workstation& workstation, const QString& name, const QVariant& value)
{
    SetLocalParam(workstation, name, value);
}

} // namespace orv::setting
