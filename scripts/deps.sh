# Debian packages the project builds, tests and runs with. This list is the only place they are named.
PROJECT_PACKAGES=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev      # JSON
  libcurl4-openssl-dev    # HTTP client
  libssl-dev              # crypto
  libpng-dev              # PNG
  libjpeg62-turbo-dev     # JPEG (catalogue pictures)
  libzip-dev              # zip archives
  libbox2d-dev            # 2D physics
  libpolyclipping-dev     # polygon clipping (the cuts of the slicing package)
  libcpp-httplib-dev      # loopback servers of the tests
  libicu-dev              # culture data
  libogg-dev libvorbis-dev  # reading sound clip lengths
  libfreetype-dev         # fonts
  googletest libgtest-dev libgmock-dev
  libbenchmark-dev
  libpixman-1-dev         # the renderer's peer in bench/render_vs_pixman only
  zlib1g-dev              # deflate of the engine's fast PNG encode; the zip utilities' peer in bench/zip_bench
  libopencv-imgproc-dev   # the brush colouring's peer in bench/brush_paint_bench only
  clang-format            # the format check of scripts/test.sh
)

# Installs whatever of the list is missing. As root it runs apt-get; otherwise it prints the
# exact command and stops.
ensure_packages() {
  local missing=()
  for p in "${PROJECT_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then return 0; fi
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing Debian packages: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
}
