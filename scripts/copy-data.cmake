# Copies the data kept in the repository (data/) beside the executable, readable by every
# user of the machine (files 0644, folders 0755) whatever the checkout's modes or the
# umask of the build. Run as: cmake -DSOURCE=<data> -DDESTINATION=<folder> -P copy-data.cmake
file(COPY "${SOURCE}/" DESTINATION "${DESTINATION}"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
