# SPDX-License-Identifier: GPL-3.0-or-later
# The site's last step, at every build (cmake -P): the source archive of
# exactly this build, kurvilo-build.mjs that names it, and the service
# worker with the list of the site's files and their fingerprint.
# Variables: SITE, SOURCE (the project's tree), VERSION, TEMPLATE (the
# service worker's).

# The source: `git archive` of the commit; with changes not yet committed,
# of a commit of the working tree (git stash create, which touches
# nothing). Outside a git checkout (a copy of the tree, no git) the tree's
# files as they are, less what a build adds.
set(commit "")
set(changed FALSE)
find_program(GIT git)
if(GIT AND EXISTS ${SOURCE}/.git)
  execute_process(COMMAND ${GIT} rev-parse HEAD WORKING_DIRECTORY ${SOURCE}
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    set(commit "")
  endif()
endif()
file(GLOB old_archives ${SITE}/kurvilo-*.tar.gz)
if(commit)
  execute_process(COMMAND ${GIT} stash create WORKING_DIRECTORY ${SOURCE}
                  OUTPUT_VARIABLE stash OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(SUBSTRING ${commit} 0 12 short)
  if(stash)
    set(changed TRUE)
    set(tree ${stash})
    set(name kurvilo-${VERSION}-${short}-geaendert)
  else()
    set(tree ${commit})
    set(name kurvilo-${VERSION}-${short})
  endif()
  execute_process(COMMAND ${GIT} archive --format=tar.gz --prefix=${name}/ -o ${SITE}/${name}.tar.gz.new ${tree}
                  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE failed)
else()
  set(name kurvilo-${VERSION}-quelltext)
  execute_process(COMMAND tar --sort=name --owner=0 --group=0 --numeric-owner --mtime=@0
                          --exclude=./.git --exclude=./build --exclude=./build-* --exclude=./web/node_modules
                          --exclude=*.png.tmp --transform=s,^\\.,${name}, -czf ${SITE}/${name}.tar.gz.new .
                  WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE failed)
endif()
if(failed)
  message(FATAL_ERROR "The source archive ${name}.tar.gz could not be made")
endif()
file(COPY_FILE ${SITE}/${name}.tar.gz.new ${SITE}/${name}.tar.gz ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/${name}.tar.gz.new)
foreach(old ${old_archives})
  if(NOT old STREQUAL ${SITE}/${name}.tar.gz)
    file(REMOVE ${old})
  endif()
endforeach()

if(changed)
  set(from_git "true")
  set(note "Stand ${short} mit Änderungen, die noch nicht eingecheckt waren")
elseif(commit)
  set(from_git "true")
  set(note "Stand ${short}")
else()
  set(from_git "false")
  set(note "Dateien des Quellbaums, aus dem diese Seite gebaut ist (ohne Git-Stand)")
endif()
file(CONFIGURE OUTPUT ${SITE}/kurvilo-build.mjs.new CONTENT
"// SPDX-License-Identifier: GPL-3.0-or-later
// Written by the build: what this build of the site is and where its source is.
export const version = '${VERSION}';
export const commit = '${commit}';
export const sourceArchive = '${name}.tar.gz';
export const sourceNote = '${note}';
export const sourceFromGit = ${from_git};
")
file(COPY_FILE ${SITE}/kurvilo-build.mjs.new ${SITE}/kurvilo-build.mjs ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/kurvilo-build.mjs.new)

# Every file the page may load, the archive and the worker itself aside;
# the fingerprint covers their contents.
file(GLOB_RECURSE all RELATIVE ${SITE} ${SITE}/*)
list(SORT all)
set(files "")
set(sums "")
foreach(file ${all})
  if(file MATCHES "\\.tar\\.gz$" OR file STREQUAL "kurvilo-sw.js" OR file MATCHES "\\.new$")
    continue()
  endif()
  file(SHA256 ${SITE}/${file} sum)
  string(APPEND sums "${file} ${sum}\n")
  if(files)
    string(APPEND files ", ")
  endif()
  string(APPEND files "'${file}'")
endforeach()
string(SHA256 fingerprint "${sums}")
string(SUBSTRING ${fingerprint} 0 16 KURVILO_SITE_BUILD)
set(KURVILO_SITE_FILES ${files})
configure_file(${TEMPLATE} ${SITE}/kurvilo-sw.js @ONLY)
