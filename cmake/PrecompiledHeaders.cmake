# The Qt and standard headers nearly every unit of a target includes, compiled once per target
# instead of once per unit. Always PRIVATE: a target that links one of these never gets its
# precompiled headers, so the header check (which links them) still compiles each header with
# nothing before it.
option(ORV_PRECOMPILED_HEADERS "Compile the headers every unit includes once per target" ON)

set(ORV_PCH_CORE
  <QByteArray> <QDate> <QDateTime> <QHash> <QList> <QLocale> <QMetaType> <QObject> <QString>
  <QStringList> <QVariant> <QVariantList> <QVector>
  <array> <functional> <memory> <optional> <stdexcept> <unordered_map> <utility> <vector>)
set(ORV_PCH_GUI
  <QColor> <QFont> <QFrame> <QLabel> <QLineEdit> <QPainter> <QPixmap> <QPointer> <QTableView>
  <QWidget>)
set(ORV_PCH_TESTS <gtest/gtest.h> <QFile> <QMap> <QQueue> <QTemporaryDir> <QVariantMap>)
set(ORV_PCH_GUI_TESTS <QApplication> <QMainWindow> <QTest>)

# orv_precompile_headers(target LIST...): the headers of the named lists (CORE, GUI, TESTS,
# GUI_TESTS), precompiled for the target.
function(orv_precompile_headers target)
  if(NOT ORV_PRECOMPILED_HEADERS)
    return()
  endif()
  set(headers)
  foreach(list IN LISTS ARGN)
    list(APPEND headers ${ORV_PCH_${list}})
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
