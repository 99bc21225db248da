# `cmake --install build --prefix P` lays the game out as a desktop program:
#   P/bin/galdimere                                   the game; it finds its assets at ../share/galdimere
#   P/share/galdimere/                                the assets (art, fonts, sounds, data)
#   P/share/applications/org.galdimere.Galdimere.desktop
#   P/share/metainfo/org.galdimere.Galdimere.metainfo.xml
#   P/share/icons/hicolor/<N>x<N>/apps/org.galdimere.Galdimere.png (16 to 512) and scalable/apps/….svg
# The asset folder is share/galdimere whatever CMAKE_INSTALL_DATADIR says: the executable looks for
# it there, beside itself.
include(GNUInstallDirs)
set(GLD_APP_ID org.galdimere.Galdimere)

if(TARGET galdimere)
  install(TARGETS galdimere RUNTIME DESTINATION bin)
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/galdimere)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/${GLD_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/${GLD_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/tools/icon/galdimere.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${GLD_APP_ID}.svg)
if(TARGET gld_icons)
  foreach(s IN LISTS GLD_ICON_SIZES)
    install(FILES ${GLD_ICON_DIR}/${s}.png DESTINATION share/icons/hicolor/${s}x${s}/apps RENAME ${GLD_APP_ID}.png)
  endforeach()
endif()
