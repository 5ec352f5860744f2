# SPDX-License-Identifier: GPL-3.0-or-later
# Precompiled Qt headers. Almost all of a translation unit's compile time is spent reading Qt's
# headers again, so each layer shares one precompiled header that its libraries and programs
# reuse: Qt Core for the libraries that link Qt Core only (they never see a widget header), Qt
# Widgets for the libraries with windows, and Qt Widgets with Qt Test for the tests. A target
# reuses a header only where it is compiled with the same Qt module macros as its owner; GCC
# otherwise ignores the header (it warns: -Winvalid-pch), which costs time but never correctness.
# RAPIDO_PRECOMPILED_HEADERS=OFF builds without them, to check that every file includes what it uses.
option(RAPIDO_PRECOMPILED_HEADERS "Precompile the Qt headers each layer uses" ON)

set(rapido_core_pch_headers
    <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDateTime> <QtCore/QDir> <QtCore/QFile>
    <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QList> <QtCore/QLocale> <QtCore/QObject>
    <QtCore/QRegularExpression> <QtCore/QString> <QtCore/QStringBuilder> <QtCore/QStringList>
    <QtCore/QTextStream>)
set(rapido_widgets_pch_headers ${rapido_core_pch_headers}
    <QtCore/QPointer> <QtCore/QTimer> <QtGui/QColor> <QtGui/QKeyEvent> <QtGui/QPainter>
    <QtWidgets/QApplication> <QtWidgets/QBoxLayout> <QtWidgets/QDialog> <QtWidgets/QLabel>
    <QtWidgets/QLineEdit> <QtWidgets/QListWidget> <QtWidgets/QMessageBox> <QtWidgets/QPushButton>
    <QtWidgets/QWidget>)
set(rapido_test_pch_headers ${rapido_widgets_pch_headers}
    <QtCore/QProcess> <QtCore/QTemporaryDir> <QtGui/QAction> <QtTest/QSignalSpy> <QtTest/QTest>)

if(RAPIDO_PRECOMPILED_HEADERS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # Lets ccache hash a source compiled with a precompiled header (scripts/build.sh sets the
  # sloppiness ccache needs for them); it changes nothing else of the compilation.
  add_compile_options(-fpch-preprocess)
endif()

# rapido_precompiled_headers(TARGET LAYER): LAYER is CORE (links Qt Core only; the header belongs
# to rapido_platform), WIDGETS (rapido_ui's) or TEST (Qt Widgets and Qt Test; rapido_testsupport's).
# The owner compiles the header; every other target of the layer reuses it, and must be defined
# after it.
set(rapido_core_pch_owner rapido_platform)
set(rapido_widgets_pch_owner rapido_ui)
set(rapido_test_pch_owner rapido_testsupport)
function(rapido_precompiled_headers target layer)
  if(NOT RAPIDO_PRECOMPILED_HEADERS)
    return()
  endif()
  string(TOLOWER ${layer} name)
  if("${target}" STREQUAL "${rapido_${name}_pch_owner}")
    target_precompile_headers(${target} PRIVATE ${rapido_${name}_pch_headers})
  else()
    set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${rapido_${name}_pch_owner})
  endif()
  # The file gathering a target's moc output is most often empty (a test includes its own): reading
  # the precompiled header would cost it several times what it saves the few that are not.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  if(layer STREQUAL "TEST")
    # Qt Test defines each test folder's own source and build paths, which would make the
    # shared header unusable in every other folder. The tests find their files through
    # RAPIDO_SOURCE_DIR, never QFINDTESTDATA, so the paths are dropped.
    target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    # The tests' own code is not worth optimising: without it a test compiles about a fifth
    # faster, and the code it tests keeps its build's optimisation. The header is compiled the
    # same way, or GCC would not use it.
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()
