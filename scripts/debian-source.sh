# Debian source packages for the scripts that build libraries themselves (web-deps.sh, fuzz-deps.sh); sourced,
# not run. debian_source_index CACHE reads the deb-src index into CACHE/apt (the system's apt setup is left as
# it is); unpack_source PKG DIR then unpacks a package into DIR and prints its version. The tarballs go to $src.
apt_src_opts=()

debian_source_index() {
  local parts=$1/apt/sources.list.d lists=$1/apt/lists
  mkdir -p "$parts" "$lists/partial"
  sed -n '/^Types:/,$p' /etc/apt/sources.list.d/debian.sources | sed 's/^Types: deb$/Types: deb-src/' \
    > "$parts/debian-src.sources"
  apt_src_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$parts" -o Dir::State::Lists="$lists")
  # A refresh that fails (no network) keeps the last index; only a first run needs one.
  apt-get -qq "${apt_src_opts[@]}" update 2>/dev/null || [ -n "$(ls "$lists" | grep -v partial)" ]
}

# The source versions apt offers, newest first; empty when the index cannot be read.
source_versions() {
  apt-cache "${apt_src_opts[@]}" showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -Vr | uniq
}

# Unpacks the newest version of a source package that can be downloaded whole into $2, with Debian's patches
# applied, and prints that version. A mirror may lack a version's files (security updates, an old diff): then the
# next older one is tried, and at last the upstream tarball alone, with a warning.
unpack_source() {
  local pkg=$1 dir=$2 v
  for v in $(source_versions "$pkg"); do
    # apt fails the whole download when the mirror lacks the upstream tarball's signature (mpg123), which
    # --no-check never reads: whether the files arrived is dpkg-source's to tell, from the checksums in the .dsc.
    (cd "$src" && apt-get -qq "${apt_src_opts[@]}" source --download-only "$pkg=$v" >/dev/null 2>&1) ||
      [ -f "$src/${pkg}_${v#*:}.dsc" ] || continue
    rm -rf "$dir"
    if dpkg-source --no-check -x "$src/${pkg}_${v#*:}.dsc" "$dir" >/dev/null 2>&1; then
      echo "$v"
      return 0
    fi
  done
  for v in $(source_versions "$pkg"); do
    local upstream=${v%-*}; upstream=${upstream#*:}
    local tarball
    tarball=$(ls "$src/${pkg}_${upstream}.orig.tar."* 2>/dev/null | grep -v '\.asc$' | head -1 || true)
    [ -n "$tarball" ] || continue
    echo "debian-source: $pkg: only the upstream tarball could be downloaded; using it without Debian's patches" >&2
    rm -rf "$dir"; mkdir -p "$dir"
    tar xf "$tarball" -C "$dir" --strip-components=1
    echo "$upstream (upstream)"
    return 0
  done
  return 1
}
