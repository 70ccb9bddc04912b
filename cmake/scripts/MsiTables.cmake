# What cmake/scripts/MakeMsi.cmake adds to the tables that wixl writes, with
# msitools' msibuild, since wixl 0.101 cannot say it:
#
#   - File: the version of every program and DLL that has a version
#     resource, from it, so that repair and upgrade compare versions; and
#     no file hash for these (Windows Installer uses hashes only for
#     unversioned files);
#   - CustomAction: ARPINSTALLLOCATION set as an immediate action (type 51),
#     not the deferred one wixl makes of it;
#   - Property: the user's folders that AppSearch reads are secure, so they
#     reach the part of an installation that runs elevated;
#   - RemoveFile: when rova is removed, the shortcuts that the installation
#     window wrote for the user who removes it; AppSearch does not run while
#     an upgrade removes the older version, so an upgrade keeps them;
#   - MsiLockPermissionsEx: the permissions of the machine's settings
#     folder, %ProgramData%\rova, as SDDL (well-known SIDs, whatever the
#     system's language): protected from what ProgramData passes on (where
#     every user may create files), full control for SYSTEM and
#     Administrators, read for Users, and for the folder's owner (a user who
#     made it before the installation) no more than Users, as OWNER RIGHTS
#     takes away the owner's own right to change the permissions.

# The machine's settings folder: protected (P), inherited by what it holds
# (OICI); SYSTEM and Administrators full access (FA), Users and the owner
# (OW) read and list (FRFX).
set(ROVA_MACHINE_FOLDER_SDDL "D:PAI(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)(A;OICI;FRFX;;;BU)(A;OICI;FRFX;;;OW)")

# Sets `out` to the file version (a.b.c.d) of the PE file `path`, read by
# tools/pe-file-version.tcl with the build machine's tclsh (TCLSH); empty
# when it has no version resource.
set(ROVA_PE_FILE_VERSION_TOOL "${CMAKE_CURRENT_LIST_DIR}/../../tools/pe-file-version.tcl")
function(rova_pe_file_version path out)
  execute_process(COMMAND "${TCLSH}" "${ROVA_PE_FILE_VERSION_TOOL}" "${path}"
                  OUTPUT_VARIABLE version ERROR_VARIABLE error OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "MakeMsi: cannot read the version of ${path}: ${error}")
  endif()
  set(${out} "${version}" PARENT_SCOPE)
endfunction()

# Sets `out` to `name` + `extension` as Windows Installer's Filename type
# has it: the name alone when it is a short (8.3) name already, else
# SHORT~1.EXT|long name, the short one made of the long one's first letters.
function(rova_msi_file_name name extension out)
  string(LENGTH "${name}" length)
  if(name MATCHES "^[A-Za-z0-9_-]+$" AND length LESS_EQUAL 8)
    set(${out} "${name}${extension}" PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "[^A-Za-z0-9_-]" "" short "${name}")
  string(SUBSTRING "${short}" 0 6 short)
  string(TOUPPER "${short}~1${extension}" short)
  set(${out} "${short}|${name}${extension}" PARENT_SCOPE)
endfunction()

# Sets `out` to the msibuild queries for the MSI built from `root` and the
# wixl sources `sources` (rova.wxs and the wixl-heat fragments).
function(rova_msi_table_queries root sources out)
  set(queries "")
  foreach(fragment ${sources})
    file(STRINGS "${fragment}" lines REGEX "<File Id=")
    foreach(line ${lines})
      # Source="$(var.Dir_bin)/rova.exe" (a folder of the tree) or "$(var.Root)/README.txt".
      if(NOT line MATCHES "Id=\"([^\"]+)\".*Source=\"\\$\\(var\\.(Dir_([a-z]+)|Root)\\)/([^\"]+)\"")
        message(FATAL_ERROR "MakeMsi: cannot read the File element '${line}' of ${fragment}")
      endif()
      set(id "${CMAKE_MATCH_1}")
      set(path "${root}/${CMAKE_MATCH_3}/${CMAKE_MATCH_4}")
      if(NOT path MATCHES "\\.(exe|dll)$")
        continue()
      endif()
      rova_pe_file_version("${path}" version)
      # One without a version resource stays an unversioned file, known by its hash.
      if(version STREQUAL "")
        message(STATUS "MakeMsi: ${path} has no version resource: installed as an unversioned file")
        continue()
      endif()
      list(APPEND queries -q "UPDATE File SET Version = '${version}' WHERE File = '${id}'"
                          -q "DELETE FROM MsiFileHash WHERE File_ = '${id}'")
    endforeach()
  endforeach()

  list(APPEND queries -q "UPDATE CustomAction SET Type = 51 WHERE Action = 'SetInstallLocation'"
                      -q "UPDATE InstallExecuteSequence SET Condition = 'NOT UPGRADINGPRODUCTCODE' WHERE Action = 'AppSearch'"
                      -q "UPDATE InstallUISequence SET Condition = 'NOT UPGRADINGPRODUCTCODE' WHERE Action = 'AppSearch'")
  # Escaped, the SDDL's semicolons stay inside the one query.
  string(REPLACE ";" "\\;" sddl "${ROVA_MACHINE_FOLDER_SDDL}")
  list(APPEND queries
    -q "CREATE TABLE `MsiLockPermissionsEx` (`MsiLockPermissionsEx` CHAR(72) NOT NULL, `LockObject` CHAR(72) NOT NULL, `Table` CHAR(32) NOT NULL, `SDDLText` LONGCHAR NOT NULL, `Condition` CHAR(255) PRIMARY KEY `MsiLockPermissionsEx`)"
    -q "INSERT INTO `MsiLockPermissionsEx` (`MsiLockPermissionsEx`, `LockObject`, `Table`, `SDDLText`) VALUES ('MachineSettingsFolder', 'MACHINESETTINGSDIR', 'CreateFolder', '${sddl}')")
  # The shortcut's name, and the user's links of that name, as Filename values.
  rova_msi_file_name("${SHORTCUT}" "" shortcut_name)
  rova_msi_file_name("${SHORTCUT}" ".lnk" link_name)
  string(REPLACE "'" "''" shortcut_name "${shortcut_name}")
  string(REPLACE "'" "''" link_name "${link_name}")
  list(APPEND queries -q "UPDATE Shortcut SET Name = '${shortcut_name}' WHERE Shortcut = 'RovaShortcut'")
  # INSTALLDIR as AppSearch finds it reaches the elevated part too.
  set(secure INSTALLDIR WIX_DOWNGRADE_DETECTED WIX_UPGRADE_DETECTED)
  foreach(folder Desktop Programs Startup)
    string(TOUPPER "USER${folder}FOLDER" property)
    list(APPEND secure ${property})
    list(APPEND queries -q "INSERT INTO RemoveFile (FileKey, Component_, FileName, DirProperty, InstallMode) VALUES ('RemoveUser${folder}Link', 'StartMenuShortcut', '${link_name}', '${property}', 2)")
  endforeach()
  # Semicolons separate the names; escaped, they stay inside the one query.
  list(JOIN secure "\\;" secure)
  list(APPEND queries -q "UPDATE Property SET Value = '${secure}' WHERE Property = 'SecureCustomProperties'")
  set(${out} "${queries}" PARENT_SCOPE)
endfunction()
